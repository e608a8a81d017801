// One entry point per station module; main.cpp calls them in this order.
#pragma once

#include <string>

class Generator;

// --- core (shared UI, loading, home, model select, share, pen, font) ---
void generateCommon(Generator& gen);
/// The album of saved pictures: background, frame, cell, empty album, its buttons.
void generateAlbum(Generator& gen);
// --- model faces, hair, hair animations, eye bags ---
void generateModel(Generator& gen);
// --- spa tools and effects, particle files ---
void generateSpa(Generator& gen);
// --- every sound ---
void generateSound(Generator& gen);
// --- shared pictures no station drew (runs last) ---
void generateSharedFallbacks(Generator& gen);

// --- make-up patterns, products, brushes, icons ---
void generateMakeUp(Generator& gen);
// --- dress-up bodies, clothes, icons, kind buttons, popups ---
void generateDressUp(Generator& gen);
// --- "componet.csv" ---
void generateTable(Generator& gen);
// --- the pictures with words and the dialog texts of every language but English, and their
// review sheet in sheetDir (none when empty); returns the number of failures ---
int generateLocalized(Generator& gen, const std::string& sheetDir);
// --- the web page's own words in every language ("web/page-texts.json"); returns the number
// of failures ---
int generatePageTexts(Generator& gen);
