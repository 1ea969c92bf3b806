#pragma once
// The player record's stored form as the three documents that the local save slots and the cloud keep (player,
// progress, achievements), as JSON texts, and the record rebuilt from them. The one place that knows how a record
// splits into documents and is joined back.

#include <array>
#include <memory>
#include <string>
#include <string_view>

class RecordRoot;
class NewPlayerData;

struct PlayerDocuments {
    // Everything but the progress and the achievements, with the version of the build that wrote it.
    std::string player;
    std::string progress;
    std::string achievements;

    // The record's stored form, `local` keeping the event-definition texts, stamped with `version`.
    static PlayerDocuments Of(const NewPlayerData& record, bool local, std::string_view version);
    // A record for a new player over the root's worlds.
    static std::unique_ptr<NewPlayerData> FreshRecord(const RecordRoot& gc);

    // Empty when every document is its stored form, else the first reason one is not.
    std::string Check() const;
    // For each document (player, progress, achievements), whether `other` holds other JSON values than this one
    // (key order and spacing aside): a text that is no JSON differs from everything.
    std::array<bool, 3> Differ(const PlayerDocuments& other) const;
    // The application version the player document names; empty when it names none.
    std::string Version() const;

    // A new record from the documents; a missing or incomplete part of one becomes a fresh sub-record. Null, with
    // `error`, when a document is not its stored form.
    std::unique_ptr<NewPlayerData> Rebuild(const RecordRoot& gc, std::string& error) const;
};
