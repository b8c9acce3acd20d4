#pragma once
/// AwayEarnings: coming back after a while. The save remembers when the game was last played
/// ("LastPlayedUtc", Unix seconds from WallClock: written at least once a minute while the
/// hotel runs, at every clean exit and at every start). When a hotel starts more than a minute
/// after that, every station a hired clerk staffs has earned what it would have earned in the
/// time at a clerk's working pace, counted up to two hours: the pieces go into the station's
/// cash pile, as far as the pile has room, and the welcome-back panel says how long the
/// player was away and what the hotel earned; its button lays them in the piles.
///
/// Why the piles and not the bank: the piles are what the player collects and builds the
/// hotel with, so the money comes back the way the game's money always comes (full piles to
/// collect, counted into the earnings that open the rooms, with the collector's tips); and a
/// pile takes no more when it is full, in play as when away, so being away never pays more
/// than playing would have, while the bank (the staff room's upgrades) keeps its balance.
///
/// A clock set back, or no time of the last play, earns nothing (and the later time stays
/// saved, so setting the clock forward again earns nothing either); any gap, however large or
/// negative, is counted within bounds.
#include <vector>

class MoneyLocker;

namespace AwayEarnings {

inline constexpr const char* kLastPlayedKey = "LastPlayedUtc";
/// Away for this long or less counts as not away.
inline constexpr long long kMinAwaySeconds = 60;
/// Away longer earns no more than this long.
inline constexpr long long kMaxCountedSeconds = 2 * 60 * 60;
/// Seconds the next guest takes to step up to a station after one is served.
inline constexpr float kNextGuestSeconds = 2.0f;

/// One staffed station: the pieces it earns a second at its clerk's working pace, and the
/// pieces its pile still has room for.
struct StationPay {
    float piecesPerSecond = 0;
    int room = 0;
};

/// The pieces each station earns over rAwaySeconds (nothing for a minute or less, or a gap
/// below zero; at most kMaxCountedSeconds counted), each within its room.
std::vector<int> PiecesEarned(long long rAwaySeconds, const std::vector<StationPay>& rStations);

/// What the last start found.
struct Report {
    /// Seconds since the game was last played (0 when not known or the clock went back).
    long long seconds = 0;
    /// Money the staff earned meanwhile (pieces × the level's piece value).
    long long earned = 0;
    int pieces = 0;
};

/// The hotel has started (every station staffed, every pile restored): works out what the
/// staff earned while the player was away, hands the piles what they earned (laid when the
/// welcome-back panel's button is tapped, kept by the save from now on), stamps the time of
/// play and returns the report.
Report ComeBack();
/// The report of the last ComeBack (zero before any).
const Report& LastReport();
/// Forgets the last report (a new run).
void Forget();
/// Lays every pile's earnings from the time away (the welcome-back panel's button).
void Collect();
/// Saves the time of play now ("LastPlayedUtc"), when there is a wall clock and it is not
/// behind the time saved.
void StampLastPlayed();

}  // namespace AwayEarnings
