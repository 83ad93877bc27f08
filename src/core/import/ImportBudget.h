#pragma once
// What an import may build from one description. Arrays and derivations
// multiply: a 1.5 MB file can ask for a billion enumerated values, and the
// register count alone does not bound what each register holds. So every
// part an importer copies or expands is charged here by the bytes it takes,
// and the import stops, saying where, once the budget is spent.

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/ReadLimits.h"

namespace tessarin {

class ImportBudget
{
public:
    // Far above the largest real devices (tens of MiB expanded), and low
    // enough that an import stays well under a gigabyte and a few seconds.
    static constexpr std::uint64_t kMaxBytes = 256 * limits::kMiB;

    static constexpr std::size_t kMaxWhereBytes = 200;

    explicit ImportBudget(std::uint64_t limit = kMaxBytes) : limit_(limit) {}

    // False once the bytes charged pass the limit, and from then on. WHERE
    // names the element being made, asked only of the first one refused.
    template <typename Where>
    bool take(std::uint64_t bytes, Where where)
    {
        if (spent_)
            return false;
        if (bytes > limit_ - used_) {
            spent_ = true;
            where_ = where();
            // Names come from the description and may be megabytes long.
            if (where_.size() > kMaxWhereBytes) {
                std::size_t cut = kMaxWhereBytes;
                while (cut > 0 && (static_cast<unsigned char>(where_[cut]) & 0xC0) == 0x80)
                    --cut;
                where_.resize(cut);
                where_ += "...";
            }
            return false;
        }
        used_ += bytes;
        return true;
    }
    bool spent() const { return spent_; }
    std::uint64_t used() const { return used_; }

    // The one note for where the import stopped.
    std::string stopNote() const
    {
        return "the registers, fields and enumerated values expanded pass the import limit of " +
               std::to_string(limit_ / limits::kMiB) + " MiB at " + where_ + "; the rest is not imported";
    }

private:
    std::uint64_t limit_;
    std::uint64_t used_ = 0;
    bool spent_ = false;
    std::string where_;
};

} // namespace tessarin
