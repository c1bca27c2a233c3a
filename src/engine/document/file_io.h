#pragma once

// Whole-file reading and crash-safe replacement of files on disk.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sys/types.h>
#include <string>
#include <vector>

namespace halvoric {

// The folder of a path ("." for a bare name) and flushing its entries, so that
// a rename or an unlink done before survives a power cut.
std::string FolderOf(const std::string& path);
void SyncFolderOf(const std::string& path);
// Permissions for a file written to path: those of the file there, else 0666
// less the umask.
mode_t ModeForNewFile(const std::string& path);

// The first `limit` bytes of a regular file and its full size; nothing when the
// path is missing, not a regular file or cannot be read. Never creates a file.
struct FileHead {
    std::vector<uint8_t> bytes;
    std::size_t size = 0;
};
std::optional<FileHead> ReadFileHead(const std::string& path, std::size_t limit);

// A file written beside its final place and moved there by rename, so that a
// reader, a crash or a full disk sees either the old or the new contents.
class StagedFile {
public:
    explicit StagedFile(std::string path);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Writes and flushes the temporary file; false on any failure.
    bool write(const uint8_t* data, std::size_t size);
    // Renames the temporary file over the final path. The file it replaced stays
    // reachable (as a hard link, where the file system has them) until this object
    // ends, so that rollback() can put it back.
    bool commit();
    // Undoes a commit when a file that belongs with this one could not follow it;
    // false when the old contents cannot be restored.
    bool rollback();

private:
    std::string path_;
    std::string temp_;
    std::string backup_;  // hard link to the replaced file, while committed
    bool replaced_ = false;
    bool committed_ = false;
};

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace halvoric
