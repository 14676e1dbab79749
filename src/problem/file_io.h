#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "problem/file_error.h"

namespace problem {

/// True when `name` names a file that can be opened for reading. Never fails:
/// any error means the file does not exist; an empty name and a directory
/// give false.
bool FileExists(const std::string& name);

/// Largest file ReadFileBytes accepts (a plot file the program writes is
/// well below 100 KB).
inline constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

/// Reads the whole file `path` into `bytes`. Returns an error (and leaves
/// `bytes` empty) when it cannot be opened or read, is a directory, or is
/// larger than kMaxFileSize.
std::optional<FileError> ReadFileBytes(const std::string& path,
                                       std::string& bytes);

/// Replaces the file `path` with `bytes` so that it never holds a part of
/// them: writes a temporary file in the same directory, flushes and syncs
/// it, then renames it over `path`. The temporary file has no name until it
/// is complete (O_TMPFILE, where the file system supports it), so a process
/// killed in the middle leaves neither a part nor a stray file. (A symbolic
/// link is followed and its
/// target replaced). A new file gets the usual permissions (0666 minus the
/// umask), a replaced one keeps its own. Returns an error when any step
/// fails (no permission, disk full, read-only file system, an existing file
/// without write permission); the existing file is then untouched and no
/// temporary file is left behind.
std::optional<FileError> WriteFileAtomically(const std::string& path,
                                             std::string_view bytes);

/// Replaces several files (path, bytes) as WriteFileAtomically does, all or
/// none as far as the system allows: every file is first written completely
/// under its temporary name, and only when all are written are they renamed
/// into place. A file that cannot be written (the first error is returned)
/// leaves every target as it was. Two entries for the same path: the later
/// one wins.
std::optional<FileError> WriteFilesAtomically(
    const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace problem
