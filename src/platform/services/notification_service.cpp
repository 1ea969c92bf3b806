// The desktop notification record.
#include "platform/services/notification_service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/json_io.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"

namespace {

// Keeps channels, scheduled notifications and cancelled ids in memory and mirrors them to one JSON
// file. The constructor reads that file once through Load, and each change to the lists ends in
// Store, which rewrites the whole file, so the two agree unless a write fails. Ids come from the
// counter nextId, which is saved beside the lists so that a later run goes on counting instead of
// starting again.
constexpr size_t kMaxFileBytes = 1 << 20;
// Limit that Cancel and CancelAll put on the cancelled list, so the record does not grow with each
// cancellation.
constexpr size_t kKeptCancelled = 100;

}  // namespace

LocalNotificationService::LocalNotificationService(std::filesystem::path file) : file(std::move(file)) {
    // The member defaults from the header are already in place here, so a missing file simply
    // leaves an empty record.
    Load();
}

std::filesystem::path LocalNotificationService::DefaultFile() {
    return DataDirectory::File("notifications.json");
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
    // A channel registered again replaces the earlier one with its id and moves to the end, so ids
    // stay unique in the list.
    std::erase_if(channels, same);
    channels.push_back(channel);
    Store();
}

int LocalNotificationService::Schedule(const DeviceNotification& notification, std::string_view channelId) {
    // The counter moves on before Store runs, so the file already points past this id: the first
    // notification gets 1 and the file says nextId 2.
    int id = nextId++;
    if (nextId <= 0) nextId = 1;
    scheduled.push_back(Scheduled{id, std::string(channelId), notification});
    Log::Info("Notification " + std::to_string(id) + " scheduled for " + notification.fireTime.ToString() + ": " +
              notification.title);
    Store();
    return id;
}

void LocalNotificationService::Cancel(int id) {
    auto it = std::find_if(scheduled.begin(), scheduled.end(), [&](const Scheduled& s) { return s.id == id; });
    // An unknown or already cancelled id changes nothing and writes nothing, so cancelling twice
    // records the id once.
    if (it == scheduled.end()) return;
    scheduled.erase(it);
    cancelled.push_back(id);
    // One id was added, so dropping the front one, the oldest, is enough to bring 101 back to 100.
    if (cancelled.size() > kKeptCancelled) cancelled.erase(cancelled.begin());
    Store();
}

void LocalNotificationService::CancelAll() {
    // Ids go over in list order and the oldest are trimmed afterwards: 80 recorded and 30
    // scheduled make 110, so the first 10 drop out.
    for (const Scheduled& s : scheduled) cancelled.push_back(s.id);
    while (cancelled.size() > kKeptCancelled) cancelled.erase(cancelled.begin());
    scheduled.clear();
    Store();
}

void LocalNotificationService::Load() {
    AtomicFile::ReadResult read = AtomicFile::Read(file, kMaxFileBytes);
    // No file is the normal first run: leave before the damage handling below, with nothing logged
    // or moved.
    if (read.status == AtomicFile::ReadStatus::Missing) return;
    std::string failure;
    if (read.status != AtomicFile::ReadStatus::Ok) {
        failure = read.error;
    } else {
        // The reader fills the members directly, so a failure halfway leaves partial data that the
        // damage branch below has to clear.
        failure = ReadJsonForm(read.content, [&](JsonReader& form) {
            form.Read("nextId", nextId);
            form.Read("cancelled", cancelled);
            form.ReadArray("scheduled", [&](JsonReader& item, size_t) {
                Scheduled s;
                std::string fire;
                std::vector<float> color;
                item.Read("id", s.id);
                item.Read("channel", s.channel);
                item.Read("title", s.notification.title);
                item.Read("text", s.notification.text);
                item.Read("fireTime", fire);
                item.Read("color", color);
                item.Read("smallIcon", s.notification.smallIcon);
                item.Read("largeIcon", s.notification.largeIcon);
                auto parsed = DateTime::ParseIso8601(fire);
                // An entry whose fire time cannot be parsed is left out of the list; Store writes
                // this field with ToIso8601.
                if (!parsed) {
                    item.Fail("bad fire time");
                    return;
                }
                s.notification.fireTime = *parsed;
                // The colour is a list in the order r, g, b, a. With a different number of
                // elements the default stays: 0, 0, 0 and alpha 1.
                if (color.size() == 4) s.notification.color = {color[0], color[1], color[2], color[3]};
                scheduled.push_back(std::move(s));
            });
        });
    }
    if (!failure.empty()) {
        // The next write replaces the file: the damaged one is kept for a look by hand.
        std::optional<std::filesystem::path> aside = KeptAside::Move(file);
        Log::Warning("Notification record " + file.string() + " is damaged (" + failure + "); " +
                     (aside ? "kept aside as " + aside->string() + "; " : std::string()) + "starting empty.");
        // Drops whatever was read before the failure, the counter included.
        scheduled.clear();
        cancelled.clear();
        nextId = 1;
    }
    if (nextId <= 0) nextId = 1;
    // Lifts the counter above each loaded id, so a new one cannot collide: entries 4 and 9 with a
    // saved nextId of 5 give 10.
    for (const Scheduled& s : scheduled) nextId = std::max(nextId, s.id + 1);
}

void LocalNotificationService::Store() const {
    nlohmann::ordered_json doc;
    doc["nextId"] = nextId;
    // Made an array explicitly: a default JSON value is null, and an empty list would be written
    // as null instead of [].
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Only these three fields are written, and Load does not read channels back.
    for (const NotificationChannel& c : channels) {
        list.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    }
    doc["channels"] = std::move(list);
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const Scheduled& s : scheduled) {
        const DeviceNotification& n = s.notification;
        items.push_back({{"id", s.id},
                         {"channel", s.channel},
                         {"title", n.title},
                         {"text", n.text},
                         {"fireTime", n.fireTime.ToIso8601()},
                         {"color", {n.color.r, n.color.g, n.color.b, n.color.a}},
                         {"smallIcon", n.smallIcon},
                         {"largeIcon", n.largeIcon}});
    }
    doc["scheduled"] = std::move(items);
    doc["cancelled"] = cancelled;
    // A failed write is only logged. The change stays in memory, and the next Store writes the
    // full state again.
    if (!AtomicFile::Write(file, WriteJson(doc, 2))) Log::Warning("Notification record could not be written.");
}
