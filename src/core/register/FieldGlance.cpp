/*
 * Tests fields for a nonzero value, or a difference from the reference, by masking whole register
 * words.
 */
#include "register/FieldGlance.h"

#include "register/FieldValues.h"
#include "register/RegisterModel.h"

namespace tessarin {

bool fieldIsSet(const RegisterModel& model, std::size_t field)
{
    return model.fieldValue(field) != 0;
}

void glanceFields(const RegisterModel& model, std::vector<std::size_t>& rows)
{
    rows.clear();
    const std::uint64_t value = model.value();
    // A field differs exactly when one of its bits does.
    const std::uint64_t differing = model.differingBits();
    const auto& fields = model.description().fields;
    for (std::size_t field = 0; field < fields.size(); ++field) {
        // Masking in place needs no shift, as only zero or nonzero counts. An empty mask fails
        // both tests.
        const std::uint64_t mask = fields[field].mask();
        if ((value & mask) != 0 || (differing & mask) != 0)
            rows.push_back(field);
    }
}

} // namespace tessarin
