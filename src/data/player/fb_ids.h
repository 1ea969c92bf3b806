#pragma once
// The day's record of the friends the player sent a life to: one life per friend per day. It belongs to the
// player's social record and is emptied when the record is loaded on a later local day.

#include <string>
#include <string_view>
#include <vector>

#include "data/save/serializable_fb_ids.h"
#include "platform/device/date_time.h"
#include "platform/engine/event.h"

struct FBId {
    std::string id;
    bool received = false;
    bool fromToday = true;

    const std::string& Id() const { return id; }
    bool Received() const { return received; }
    bool FromToday() const { return fromToday; }
};

class FBIds {
public:
    // Raised with false (no cloud save) after every change.
    engine::Event<bool> OnFBIdsChanged;

    // Empty, dated today's local midnight.
    FBIds();
    // The stored list, then the day check.
    explicit FBIds(const SerializableFBIds& stored);
    FBIds(const FBIds&) = delete;
    FBIds& operator=(const FBIds&) = delete;
    virtual ~FBIds() = default;
    // The stored form; `local` changes nothing.
    virtual SerializableFBIds Serialize(bool local) const;

    // Appends an entry even when the id is listed already.
    void Add(std::string id);
    bool Contains(std::string_view id) const;
    // A list dated a whole day or more before today's local midnight is emptied and re-dated today.
    void CheckDate();
    void CleanAll();

    const std::vector<FBId>& Ids() const { return ids; }
    DateTime LastDate() const { return lastDate; }

private:
    std::vector<FBId> ids;
    DateTime lastDate;
};
