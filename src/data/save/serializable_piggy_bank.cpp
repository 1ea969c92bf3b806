// The piggy bank's stored form.
#include "data/save/serializable_piggy_bank.h"

#include "data/save/stored_form_fields.h"
#include "platform/device/date_time.h"

// Tests the raw reset date by trying to decode it, and discards the decoded result.
bool SerializablePiggyBank::DatesValid() const {
    return DateTime::TryFromBinary(r).has_value();
}

COOKGAME_STORED_FORM(SerializablePiggyBank)
