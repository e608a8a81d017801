#pragma once

/// Kinds of pen of the free-hand drawing node (WriteNode). Plain enum: the values are
/// also stored as plain ints by the share screen's buttons.
enum PenType : int {
    PenNone = 0,        ///< touches are claimed but draw nothing
    PenSolid = 1,       ///< tinted stamps every unit along the stroke
    PenOutlined = 2,    ///< as PenSolid, with a faint outline stamped under it
    PenOutlinedAlt = 3, ///< as PenOutlined with the other outline brush
    PenSpaced = 4,      ///< stamps spaced by 5 × the pen sprite's scale
    PenRainbow = 5,     ///< a new random colour for every stamping call
    PenMagic = 6,       ///< single pictures at least 50 units apart, at random scales
    PenEraser = 7,      ///< erases the finished drawing
};
