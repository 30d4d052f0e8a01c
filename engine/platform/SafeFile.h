#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// The one way the game opens a file it reads, and the one way it writes a file in place.
// Reading never blocks (a FIFO in a file's place), takes only regular files, reads no more
// than the caller's cap, rides out interrupted calls, and says what went wrong in a message
// that names the file. Writing never follows a symlink.
class SafeFile {
public:
    enum class Status {
        Read,       // all of it (with Longer::Cut, at most its first `maxBytes`)
        Missing,    // nothing of that name
        NotRegular, // a folder, FIFO, device or socket: it will not become a file by waiting
        TooLarge,   // more than `maxBytes` (with Longer::Refuse)
        Failed,     // could not be opened or read just now (permissions, EIO, EMFILE, ENOMEM...)
    };
    // clang-format off
    enum class Longer { Refuse, Cut };
    enum class Links { Follow, Refuse };
    // clang-format on

    struct Content {
        Status status = Status::Missing;
        std::string bytes;
        std::string error; // "'path' <why>", empty when read
        bool ok() const { return status == Status::Read; }
    };

    // Reads the file. Past `maxBytes` it is refused (Longer::Refuse) or read in part (Cut).
    static Content read(const std::string& path, std::size_t maxBytes, Longer longer = Longer::Refuse,
                        Links links = Links::Follow);

    // An open regular file for a reader that streams it; closed when it goes.
    class Reader {
    public:
        Reader() = default;
        ~Reader();
        Reader(Reader&& other) noexcept;
        Reader& operator=(Reader&& other) noexcept;
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        Status status() const { return _status; }
        const std::string& error() const { return _error; }
        bool ok() const { return _fd >= 0; }
        std::uint64_t size() const { return _size; }
        // The next bytes into `buffer`: how many (0 at the end), or -1 with error() set.
        long long next(void* buffer, std::size_t capacity);

    private:
        friend class SafeFile;
        int _fd = -1;
        std::uint64_t _size = 0;
        Status _status = Status::Missing;
        std::string _error;
        std::string _path;
    };
    static Reader open(const std::string& path, Links links = Links::Follow);

    enum class Existing { Replace,
                          Keep };
    // Writes `bytes` to `path`, never through a symlink (one in its place is an error).
    // With Existing::Keep nothing that has the name is touched. False with `error` naming it.
    static bool write(const std::string& path, std::string_view bytes, Existing existing, std::string& error);

    // Tests put faults here: called in place of open(2) with the same arguments; null restores it.
    static void setOpenHook(std::function<int(const char* path, int flags, int mode)> hook);
};

} // namespace eng
