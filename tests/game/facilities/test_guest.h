/*
 * Stands in for a walking guest: each move, leave or close order appends a tag to one list, so a
 * test can check which orders came and in what sequence.
 */
#pragma once
// A guest that only writes down the orders it is given.
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "game/guests/guest.h"

class TestGuest : public Guest {
public:
    std::vector<std::string> orders;
    // Stays -1 until the first SetAni; later calls overwrite it.
    int ani = -1;
    void SetAni(int rIndex) override { ani = rIndex; }
    void MoveToWaitArea1RandomPosWaitForHaveFun() override { orders.push_back("Area1Fun"); }
    void MoveToWaitArea2RandomPosWaitForCheck() override { orders.push_back("Area2Check"); }
    void MoveToWaitArea3RandomPosWaitForHaveFun() override { orders.push_back("Area3Fun"); }
    void Leave() override { orders.push_back("Leave"); }
    void CloseAI() override { orders.push_back("CloseAI"); }
};
