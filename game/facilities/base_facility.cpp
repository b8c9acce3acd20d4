/*
 * Turns one served guest into cash: pieces fly to the facility's pile, and a floating number at
 * the pile shows their total worth.
 */
#include "game/facilities/base_facility.h"

#include "game/core/game_data.h"
#include "game/effects/floating_numbers.h"
#include "game/guests/guest.h"
#include "game/player/money_locker.h"

void BaseFacility::DeclareFields(engine::FieldList<BaseFacility>& f) {
    f.Field("moneyLocker", &BaseFacility::moneyLocker);
}

void BaseFacility::EarnMoney(Guest* rGuest) {
    const engine::Vec3 origin = rGuest->GetNode()->Position() + engine::Vec3(0, 1, 0);
    for (int i = 0; i < kPiecesPerGuest; ++i) moneyLocker->GuestHandInMoney(origin);
    // With a piece worth 5, the number shown is 15.
    FloatingNumbers::Show(moneyLocker->GetNode(), kPiecesPerGuest * GameData::PerMoneyValue());
}
