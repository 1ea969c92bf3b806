// The save manager's writer thread.
#include "data/save/save_writer.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <system_error>

#include "platform/device/log.h"

namespace {

// Every live writer, so that a slot operation also waits for another manager's writes to that slot.
struct LiveWriters {
    // Held for the whole of WaitForOthers, so a writer found in the list cannot finish its
    // destructor while someone waits on it.
    std::mutex mutex;
    std::vector<SaveWriter*> writers;
};

LiveWriters& Live() {
    static LiveWriters live;
    return live;
}

bool Names(const std::vector<SaveWriter::Document>& documents, std::string_view slot) {
    return slot.empty() || std::any_of(documents.begin(), documents.end(),
                                       [slot](const SaveWriter::Document& d) { return d.slot == slot; });
}

}  // namespace

SaveWriter::SaveWriter() {
    LiveWriters& live = Live();
    std::lock_guard lock(live.mutex);
    live.writers.push_back(this);
}

SaveWriter::~SaveWriter() {
    {
        // Unregistering comes first: it blocks while another writer is waiting on this one, and
        // afterwards none can find it. The list lock is released before the join.
        LiveWriters& live = Live();
        std::lock_guard lock(live.mutex);
        std::erase(live.writers, this);
    }
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that Run cannot miss it between testing its condition and going
        // to sleep.
        stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
}

void SaveWriter::Write(std::vector<Document> documents) {
    if (documents.empty()) return;
    // Another manager's earlier texts of these slots go first.
    for (const Document& document : documents) WaitForOthers(document.slot);
    {
        // Locked only after the waits above. A writer in WaitForOthers holds the list lock and may
        // need this mutex, so waiting on others with it held could deadlock.
        std::lock_guard lock(mutex);
        // Only the newest waiting set may be replaced, which keeps the order across sets. It keeps
        // its number, so a caller already waiting for set 5 is released once the newer texts are
        // written.
        if (!waiting.empty() && SameSlots(waiting.back().documents, documents)) {
            // Not started yet: the newer texts take its place in the line.
            waiting.back().documents = std::move(documents);
            return;
        }
        if (!thread.joinable()) {
            try {
                thread = std::thread([this] { Run(); });
            } catch (const std::system_error& error) {
                Log::Warning(std::string("The save writer could not start (") + error.what() +
                             "); this save waits for the disk");
            }
        }
        if (thread.joinable()) {
            waiting.push_back({++handedOver, std::move(documents)});
            changed.notify_all();
            return;
        }
    }
    // Reached only without a thread, when nothing can be queued, so writing here on the caller's
    // thread overtakes no earlier set.
    WriteSet(documents);
}

void SaveWriter::Flush() {
    WaitFor({});
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !waiting.empty(); });
        // Woken with nothing waiting means stopping. While sets remain the loop goes on, so the
        // destructor's join drains the queue.
        if (waiting.empty()) return;
        Set set = std::move(waiting.front());
        waiting.pop_front();
        // Marked in the same locked stretch as the removal, so WaitFor finds the set either queued
        // or being written.
        writing = set.number;
        writingSlots.clear();
        for (const Document& document : set.documents) writingSlots.push_back(document.slot);
        lock.unlock();
        WriteSet(set.documents);
        lock.lock();
        writing = 0;
        // A failed set counts as finished too, since WriteSet only logs; otherwise its waiters
        // would never wake.
        finished = set.number;
        changed.notify_all();
    }
}

void SaveWriter::WriteSet(const std::vector<Document>& documents) {
    // An exception leaving the thread's function would end the program.
    try {
        std::vector<SaveSlots::Document> set;
        set.reserve(documents.size());
        for (const Document& document : documents) set.push_back({document.slot, document.text});
        const std::size_t saved = SaveSlots::SaveSet(set);
        // The count is also the index of the first unwritten document: with 1 of 3 saved,
        // documents[1] is the one named.
        if (saved < set.size()) {
            Log::Error("Local save stopped at slot \"" + documents[saved].slot +
                       "\"; the documents before it are written");
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Local save failed: ") + e.what());
    }
}

void SaveWriter::WaitFor(std::string_view slot) {
    std::unique_lock lock(mutex);
    // With set 4 writing slot "a" and sets 5 ("b") and 6 ("a") waiting, "a" waits for 6 and "b"
    // for 5; a slot in none of them leaves 0, which returns at once.
    std::uint64_t last = 0;
    if (writing && (slot.empty() || std::find(writingSlots.begin(), writingSlots.end(), slot) != writingSlots.end())) {
        last = writing;
    }
    for (const Set& set : waiting) {
        if (Names(set.documents, slot)) last = set.number;
    }
    changed.wait(lock, [this, last] { return finished >= last; });
}

// No writer thread takes the list's lock, so waiting under it cannot deadlock.
void SaveWriter::WaitForOthers(std::string_view slot) {
    LiveWriters& live = Live();
    std::lock_guard lock(live.mutex);
    for (SaveWriter* writer : live.writers) {
        if (writer != this) writer->WaitFor(slot);
    }
}

void SaveWriter::WaitForAll(std::string_view slot) {
    WaitForOthers(slot);
    WaitFor(slot);
}

SaveSlots::LoadResult SaveWriter::Load(std::string_view slot) {
    WaitForAll(slot);
    return SaveSlots::Load(slot);
}

bool SaveWriter::Exists(std::string_view slot) {
    WaitForAll(slot);
    return SaveSlots::Exists(slot);
}

bool SaveWriter::Delete(std::string_view slot) {
    WaitForAll(slot);
    return SaveSlots::Delete(slot);
}

bool SaveWriter::KeepAside(std::string_view slot) {
    WaitForAll(slot);
    return SaveSlots::KeepAside(slot);
}

bool SaveWriter::KeepCopy(std::string_view slot) {
    WaitForAll(slot);
    return SaveSlots::KeepCopy(slot);
}

bool SaveWriter::SaveNow(std::string_view slot, std::string_view text) {
    WaitForAll(slot);
    return SaveSlots::Save(slot, text);
}

bool SaveWriter::SameSlots(const std::vector<Document>& a, const std::vector<Document>& b) {
    // Order counts too: "a", "b" and "b", "a" differ, as do lists of different length, and are
    // queued as separate sets.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Document& x, const Document& y) { return x.slot == y.slot; });
}
