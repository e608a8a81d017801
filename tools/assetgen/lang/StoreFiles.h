// The installed menu entry and AppStream metadata, their texts in every language of lang::all().
#pragma once

#include <string>

namespace lang {

enum class StoreFile { DesktopEntry, Metainfo };

/// Copies the template to `outPath` with its "{{words}}" line replaced by the translated
/// keys (desktop entry: Name, GenericName, Comment, Keywords; metadata: name, summary,
/// description). False, with a line on stderr, when either file fails or the line is missing.
bool writeStoreFile(const std::string& templatePath, const std::string& outPath, StoreFile kind);

}  // namespace lang
