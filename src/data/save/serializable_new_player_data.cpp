// Joining the save documents into the record's bundle and splitting it again.
#include "data/save/serializable_new_player_data.h"

namespace {

// The fields the bundle and the player document share under the same key, copied one way or the other.
template <class From, class To>
void CopyCommon(const From& from, To& to) {
    to.i = from.i;
    to.e = from.e;
    to.s = from.s;
    to.c = from.c;
    to.d = from.d;
    to.f = from.f;
    to.b = from.b;
    to.y = from.y;
    to.q = from.q;
    to.ft = from.ft;
    to.ff = from.ff;
    to.sd = from.sd;
    to.n = from.n;
    to.z = from.z;
    to.w = from.w;
    to.x = from.x;
    to.j = from.j;
    to.na = from.na;
    to.da = from.da;
    to.db = from.db;
    to.lp = from.lp;
    to.wb = from.wb;
    to.lpi = from.lpi;
    to.ftb = from.ftb;
    to.ftg = from.ftg;
    to.flt = from.flt;
    to.fls = from.fls;
    to.rd = from.rd;
    to.ss = from.ss;
}

}  // namespace

SerializableNewPlayerData::SerializableNewPlayerData(const SerializablePlayerSaveData* player,
                                                     const SerializablePlayerProgressData* progress,
                                                     const SerializablePlayerAchievementData* achievements) {
    if (player) {
        CopyCommon(*player, *this);
        k = player->p;
        v = player->g;
        h = player->t;
        l = player->v;
        r = player->h;
    }
    if (progress) p = *progress;
    if (achievements) a = *achievements;
}

SerializablePlayerSaveData::SerializablePlayerSaveData(const SerializableNewPlayerData& bundle) {
    CopyCommon(bundle, *this);
    p = bundle.k;
    g = bundle.v;
    t = bundle.h;
    v = bundle.l;
    h = bundle.r;
}
