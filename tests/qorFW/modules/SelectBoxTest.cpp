#include <gtest/gtest.h>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/ModuleLaunch.h"
#include "qorFW/init.h"
#include "qorFW/modules/ModulesFixture.h"

namespace modules_test {
namespace {

Value box(int id, double price, double coins) {
    return Value::record({{"boxid", id}, {"price", price}, {"hasMoneyInPackage", coins}});
}

class SelectBox : public ModulesTest {
  protected:
    void coins(double money) {
        lobby().userData["ply_lobby_data_"] = Value::record({{"money_", money}});
    }
    Value room(double minMoney) const {
        return Value::record({{"initparam", Value::record({{"min_money_", minMoney}})}});
    }
};

TEST_F(SelectBox, TheLobbysBoxListGivesTheControllersRecommendation) {
    lobby().paymentItemList = Value::array(
        {box(3, 50, 600000), box(1, 6, 60000), box(2, 30, 300000), box(4, 648, 8000000)});
    coins(500);
    gBaseLogic->selectBox(room(200000));
    EXPECT_EQ(gBaseLogic->finalBox["boxid"], Value(2));
    EXPECT_EQ(gBaseLogic->gradeList[2][1]["boxid"], Value(2));
    // A rich player starts at grade 6.
    coins(8000000);
    gBaseLogic->selectBox(room(200000));
    EXPECT_EQ(gBaseLogic->finalBox["boxid"], Value(4));
    // The last bought box when it costs at least as much.
    coins(500);
    gBaseLogic->lastBoxId = 3;
    gBaseLogic->selectBox(room(200000));
    EXPECT_EQ(gBaseLogic->finalBox["boxid"], Value(3));
}

TEST_F(SelectBox, WithoutABoxListTheRecommendationStays) {
    gBaseLogic->selectBox(room(1000));
    EXPECT_TRUE(gBaseLogic->finalBox.isNil());
    lobby().paymentItemList = Value::array({box(1, 6, 60000)});
    gBaseLogic->selectBox(room(1000));
    lobby().paymentItemList = Value::table();
    gBaseLogic->selectBox(room(1000));
    EXPECT_EQ(gBaseLogic->finalBox["boxid"], Value(1));
}

}  // namespace
}  // namespace modules_test
