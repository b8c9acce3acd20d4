/*
 * Keeps guest i of a line matched to place i, sending guests on foot whenever that match changes.
 */
#include "game/facilities/wait_line.h"

#include "game/guests/guest.h"

namespace {

/// Walks rGuest to rPlace; there it stands exactly on the place, walker off, idle.
void SendToPlace(Guest* rGuest, engine::Node* rPlace, EGuestState rArrivedState) {
    engine::Handle<Guest> guest(rGuest);
    engine::Handle<engine::Node> place(rPlace);
    rGuest->MoveToTarget(rPlace->Position(), [guest, place, rArrivedState] {
        guest->CurState = rArrivedState;
        guest->CloseAI();
        guest->SetAni(Guest::kIdleAni);
        engine::Node* node = guest->GetNode();
        node->SetPosition(place->Position());
        node->SetRotation(place->Rotation());
    });
}

}  // namespace

void JoinLine(GuestLine& rLine, const LinePlaces& rPlaces, Guest* rGuest, EGuestState rArrivedState) {
    // The size before the append is the index of the first free place: with two guests in line,
    // the newcomer gets place 2. Check IsLineFull first, or the index runs past the places.
    engine::Node* place = rPlaces[rLine.size()].Get();
    rLine.emplace_back(rGuest);
    SendToPlace(rGuest, place, rArrivedState);
}

void LeaveLineFront(GuestLine& rLine, const LinePlaces& rPlaces, EGuestState rArrivedState) {
    // Needs a non-empty line. Afterwards the guest from place 1 has index 0.
    rLine.erase(rLine.begin());
    for (size_t i = 0; i < rLine.size(); ++i) SendToPlace(rLine[i].Get(), rPlaces[i].Get(), rArrivedState);
}
