#pragma once
// The most either program reads from each kind of file, in one place. Every
// file is read whole on the window's thread or into one command's memory, so
// without a bound a stray multi-gigabyte file (or /dev/zero) freezes the
// window or exhausts memory. Each limit sits far above any real file of its
// kind; the man pages and the README quote them, so change them together.

#include <cstddef>
#include <cstdint>

namespace tessarin::limits {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = 1024 * kKiB;

// A profile names 32 bits; even one imported with long descriptions in its
// comments stays in the kilobytes.
constexpr std::uint64_t kProfileBytes = 4 * kMiB;
// Counted in characters after decoding, so the limit means the same in
// every encoding a profile may be saved in.
constexpr std::size_t kProfileLineChars = 64 * kKiB;

// Vendors' SVD files for large devices reach tens of megabytes.
constexpr std::uint64_t kSvdBytes = 256 * kMiB;
// Device headers are smaller than the SVD files they are generated from.
constexpr std::uint64_t kHeaderBytes = 64 * kMiB;

// One value per line on tspr decode's standard input: a 32-bit value with
// separators is a few dozen characters.
constexpr std::size_t kValueLineBytes = 4 * kKiB;

// Tessarin.ini holds a handful of keys and nine recent paths.
constexpr std::uint64_t kSettingsBytes = 1 * kMiB;

} // namespace tessarin::limits
