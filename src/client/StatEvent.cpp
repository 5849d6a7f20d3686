/*
 * Defines the game's named analytics events as constants and forwards a raised one to the client's
 * analytics module. The constants are built during static initialisation, so another file's static
 * initialiser cannot count on them being ready.
 */
#include "client/StatEvent.hpp"

#include "client/AnalytcsModule.hpp"
#include "client/Client.hpp"

#include <optional>

namespace cw {

const StatEvent StatEvent::用户反馈{"用户反馈"};
const StatEvent StatEvent::设置入口{"设置入口"};
const StatEvent StatEvent::设置_背景音乐{"设置_背景音乐"};
const StatEvent StatEvent::设置_游戏音效{"设置_游戏音效"};
const StatEvent StatEvent::每日任务{"每日任务"};
const StatEvent StatEvent::幸运转盘{"幸运转盘"};
const StatEvent StatEvent::VipClub{"VipClub"};
// The id differs from the constant's name here, and the id is what gets sent; 点击跳过 below differs
// too.
const StatEvent StatEvent::金币点击{"首页金币点击"};
const StatEvent StatEvent::新手礼包{"新手礼包"};
const StatEvent StatEvent::空投宝箱{"空投宝箱"};
const StatEvent StatEvent::星星路线图{"星星路线图"};
const StatEvent StatEvent::等级宝箱{"等级宝箱"};
const StatEvent StatEvent::邮件{"邮件"};
const StatEvent StatEvent::商店{"商店"};
const StatEvent StatEvent::体力界面{"体力界面"};
const StatEvent StatEvent::背包{"背包"};
const StatEvent StatEvent::首页激励广告{"首页激励广告"};
const StatEvent StatEvent::等级{"等级"};
const StatEvent StatEvent::等级胜负{"等级胜负"};
const StatEvent StatEvent::结算激励广告点击{"结算激励广告点击"};
const StatEvent StatEvent::商店商品购买{"商店商品购买"};
const StatEvent StatEvent::点击跳过{"点击跳过特效"};
const StatEvent StatEvent::降落伞宝箱领取{"降落伞宝箱领取"};
const StatEvent StatEvent::移除广告{"移除广告"};
const StatEvent StatEvent::每种体力药水{"每种体力药水"};
const StatEvent StatEvent::阶段宝箱按钮{"阶段宝箱按钮"};
const StatEvent StatEvent::步数不足看广告{"步数不足看广告"};
const StatEvent StatEvent::每日任务各个任务{"每日任务各个任务"};
const StatEvent StatEvent::幸运转轮刷新{"幸运转轮刷新"};

void StatEvent::Trigger(const JObject& param) const {
    Client* client = Client::Ins();
    // The event is dropped, not queued, when the client or its analytics module is missing.
    if (client && client->Analytcs) client->Analytcs->Event(_id, std::nullopt, param, "");
}

} // namespace cw
