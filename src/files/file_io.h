#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/file_error.h"

namespace files {

/// True when `name` names a file that can be opened for reading. Never fails
/// and never waits (a FIFO without a writer is opened without blocking): any
/// error means the file does not exist; an empty name and a directory give
/// false. A FIFO or a device gives true, so that reading it reports that it
/// is not a plain file.
bool FileExists(const std::string& name);

/// Which files ReadFileBytes accepts.
enum class ReadableFiles {
  /// Plain files only. For the files the program opens on its own
  /// (QKR.PAR) and for the desktop, which must never wait on a FIFO or a
  /// device: anything else is the error NotPlainFile, found without waiting.
  PlainOnly,
  /// Plain files, and pipes and FIFOs read as streams up to the same size
  /// limit, for a file the user names on the command line
  /// (`render <(cat bild.QKR)`). Opening a FIFO waits for its writer, as
  /// `cat` does; devices and sockets are NotPlainFile.
  PlainOrPipe,
};

/// Largest file ReadFileBytes accepts (a plot file the program writes is
/// well below 100 KB).
inline constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

/// Reads the whole file `path` into `bytes`. Returns an error (and leaves
/// `bytes` empty) when it cannot be opened or read, is a directory, is not a
/// file that `accepted` allows, or is larger than kMaxFileSize.
std::optional<FileError> ReadFileBytes(
    const std::string& path,
    std::string& bytes,
    ReadableFiles accepted = ReadableFiles::PlainOnly);

/// How long a write to a FIFO waits for a reader to open it before it
/// gives up with the error NoReader (a script may start its reader just
/// after the writer).
inline constexpr std::chrono::milliseconds kFifoReaderWait{5000};

/// Writes `bytes` to `path` so that no one ever sees a part of them, as far
/// as the kind of file allows:
/// - a plain file or a new name: written to a temporary file in the same
///   directory, flushed and synced, then renamed over `path`. The temporary
///   file has no name until it is complete (O_TMPFILE, where the file system
///   supports it), so a process killed in the middle leaves neither a part
///   nor a stray file. A new file gets the usual permissions (0666 minus the
///   umask), a replaced one keeps its own.
/// - a symbolic link (also one whose target does not exist yet): the file it
///   points to is replaced that way; the link stays a link.
/// - an existing file that is not a plain file (a device such as /dev/null,
///   a FIFO, a pipe behind /dev/stdout or /dev/fd/N): opened and written
///   directly, never renamed over, since replacing it would destroy it. A
///   FIFO waits up to `fifo_reader_wait` for a reader.
/// Returns an error when any step fails (no permission, disk or device full,
/// read-only file system, a closed pipe, an existing file without write
/// permission); a plain file is then untouched and no temporary file is left
/// behind.
std::optional<FileError> WriteFileAtomically(
    const std::string& path,
    std::string_view bytes,
    std::chrono::milliseconds fifo_reader_wait = kFifoReaderWait);

/// Writes several files (path, bytes) as WriteFileAtomically does, all plain
/// files or none as far as the system allows: every plain file is first
/// written completely under its temporary name; then the files that are not
/// plain (devices, FIFOs, pipes) are written, in the order given; only when
/// all of that succeeded are the plain files renamed into place. A failure
/// (the first error is returned) leaves every plain file as it was; what a
/// stream received before it failed cannot be taken back. Two entries for
/// the same plain file: the later one wins; a stream receives both.
std::optional<FileError> WriteFilesAtomically(
    const std::vector<std::pair<std::string, std::string>>& files,
    std::chrono::milliseconds fifo_reader_wait = kFifoReaderWait);

}  // namespace files
