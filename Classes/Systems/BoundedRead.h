#pragma once

#include <cstddef>
#include <string>

// Reads a whole file the game did not write this run (a bests book, a kept replay): only a
// regular file, never blocking on open, and never past a cap suited to what the file holds.
//
// The one place these files are opened: the shared open helper of the data readers takes
// its place here once it is in (its status maps onto this one).
class BoundedRead {
public:
    enum class Status {
        Read,    // `text` is the whole file
        Missing, // there is no such file
        Refused, // no regular file, or longer than the cap: damaged for good
        Failed,  // an error that may pass (out of descriptors, an I/O error): try again later
    };
    struct Result {
        Status status = Status::Missing;
        std::string text;
        std::string reason; // why it was refused or failed, with the file's name
    };

    static Result read(const std::string& path, std::size_t maxBytes);
};
