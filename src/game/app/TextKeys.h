// The keys of the dialog texts in each language's table ("dialog_texts.csv"). Header-only
// and free of any engine type, so the content generator writes its tables by the same keys
// the game asks for.
#pragma once

namespace salon::textkey {

/// The table's name, as kids::KDTextTable looks it up (the content test holds them together).
inline constexpr const char* kTableFile = "dialog_texts.csv";

inline constexpr const char* kYes = "yes";
inline constexpr const char* kNo = "no";
inline constexpr const char* kOk = "ok";
inline constexpr const char* kExitGame = "exit_game";
/// Both forms of the English question (with and without the surrounding blanks).
inline constexpr const char* kReturnToMenu = "return_to_menu";
inline constexpr const char* kReset = "reset";
inline constexpr const char* kChooseAnother = "choose_another";
/// The saved-picture notice, by where the platform keeps pictures: a camera roll, the
/// computer's Pictures folder, or the browser's album (also offered as a download).
inline constexpr const char* kSaved = "saved";
inline constexpr const char* kSavedToPictures = "saved_pictures";
inline constexpr const char* kSavedToAlbum = "saved_album";
inline constexpr const char* kNotSaved = "not_saved";
/// Saved where the platform keeps it for this visit only (a browser that keeps nothing).
inline constexpr const char* kSavedForVisit = "saved_for_visit";
/// The album's question before a picture is deleted.
inline constexpr const char* kDeletePicture = "delete_picture";
/// The game's name, as the window title and the menu entry show it.
inline constexpr const char* kTitle = "title";

inline constexpr const char* kAll[] = {kYes,
                                       kNo,
                                       kOk,
                                       kExitGame,
                                       kReturnToMenu,
                                       kReset,
                                       kChooseAnother,
                                       kSaved,
                                       kSavedToPictures,
                                       kSavedToAlbum,
                                       kSavedForVisit,
                                       kNotSaved,
                                       kDeletePicture,
                                       kTitle};

} // namespace salon::textkey
