#pragma once
// The few saves a record asks for directly instead of through a change event (a replaced event record, the
// rating date, the no-ads flag without listeners). The save manager installs itself here when it is made.

class SaveRequests {
public:
    virtual ~SaveRequests() = default;

    // A local save, and a delayed cloud save when `saveCloud`.
    virtual void RequestSave(bool saveCloud) = 0;
    virtual void RequestLocalSave() = 0;

    // The installed save manager, or none (then the request only logs). Cleared by the reset registry.
    static SaveRequests* Get();
    static void Set(SaveRequests* manager);
    static void Save(bool saveCloud);
    static void LocalSave();
};
