#pragma once
// The save manager's disk writes, on a thread of their own: a save hands over the texts of its documents and the
// frame goes on while the writer encrypts them and waits for the disk. Sets are written in the order they were
// handed over, so a slot never ends with an earlier text than the last one given; a set not yet started is
// replaced by a newer one of the same slots. Reads, checks and deletions of a slot first wait for the writes to
// it, also those of another live writer (a manager made while an earlier one still lives), and the writer's
// destruction waits for everything, so nothing handed over is lost at exit.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/device/save_slots.h"

class SaveWriter {
public:
    struct Document {
        std::string slot;
        std::string text;
    };

    SaveWriter();
    // Writes what is still waiting, then ends the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues the documents to be saved as SaveSlots::SaveSet does (in order, one wait for the disk, each slot
    // replaced whole); a failure is logged by the writer, naming the slot it stopped at.
    void Write(std::vector<Document> documents);
    // Returns once every set handed over so far is on disk (or failed).
    void Flush();
    // The slot operations, each after the writes to that slot handed over so far.
    SaveSlots::LoadResult Load(std::string_view slot);
    bool Exists(std::string_view slot);
    bool Delete(std::string_view slot);
    bool KeepAside(std::string_view slot);
    bool KeepCopy(std::string_view slot);
    // Saves one small document at once, after the writes to its slot (the caller needs to know it is written).
    bool SaveNow(std::string_view slot, std::string_view text);

private:
    struct Set {
        std::uint64_t number = 0;
        std::vector<Document> documents;
    };

    void Run();
    void WriteSet(const std::vector<Document>& documents);
    // Waits until every set up to and including the last one naming the slot (any set when empty) is done.
    void WaitFor(std::string_view slot);
    void WaitForOthers(std::string_view slot);
    // The same on every live writer, this one included.
    void WaitForAll(std::string_view slot);
    static bool SameSlots(const std::vector<Document>& a, const std::vector<Document>& b);

    mutable std::mutex mutex;
    std::condition_variable changed;
    // Waiting sets, oldest first; the one being written is not in it.
    std::deque<Set> waiting;
    // The set being written (0: none) and its slots.
    std::uint64_t writing = 0;
    std::vector<std::string> writingSlots;
    std::uint64_t handedOver = 0;
    std::uint64_t finished = 0;
    bool stopping = false;
    std::thread thread;
};
