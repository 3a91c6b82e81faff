#pragma once

#include <string>

namespace moduleMarvessaLobby {

// The two paid options of a monkey synthesis on the event's main screen: a chosen result type
// and sure success. Each reserves 5 event points while it is on; the balance itself never
// changes here, so that with 10 points both can be set in either order. Switching an option
// off is always allowed.
class MonkeySynthesisOptions {
  public:
    static constexpr int kOptionCost = 5;
    static constexpr int kChooseFlag = 4;
    static constexpr int kBetFlag = 2;

    // What a press did: refused (with the tips kind that says why), or the reservation's
    // floating number ("-5", "+5" or nothing when it did not move).
    struct Press {
        bool allowed = false;
        int refusalKind = 0;
        std::string numberText;
        int numberWidth = 0;
    };

    // Both options off over a fresh balance of points and synthesis cards.
    void reset(int points, int cards);

    // The result button of `type` (0 to 2): chooses it, clears it when it is the chosen one,
    // or moves the choice from another type.
    Press choose(int type);
    // Switches sure success.
    Press bet();

    int flag() const { return betFlag() + chooseFlag(); }
    int chosenType() const { return chosenType_; }
    bool betOn() const { return betOn_; }
    int cards() const { return cards_; }
    int points() const { return points_; }

  private:
    int chooseFlag() const { return chosenType_ >= 0 ? kChooseFlag : 0; }
    int betFlag() const { return betOn_ ? kBetFlag : 0; }
    int reserved() const;
    bool canReserve() const;
    Press refusal() const;
    static Press moved(bool wasOn, bool isOn);

    int points_ = 0;
    int cards_ = 0;
    int chosenType_ = -1;
    bool betOn_ = false;
};

}  // namespace moduleMarvessaLobby
