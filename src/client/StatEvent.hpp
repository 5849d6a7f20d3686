#pragma once

#include "engine/json/JObject.hpp"

#include <string>

namespace cw {

// A named analytics event the game raises; the name is what the host receives.
class StatEvent {
public:
    explicit StatEvent(std::string id) : _id(std::move(id)) {}

    // Sends the event through the analytics module; nothing happens before the client exists.
    void Trigger(const JObject& param = JObject()) const;
    const std::string& Id() const { return _id; }

    static const StatEvent 用户反馈;
    static const StatEvent 设置入口;
    static const StatEvent 设置_背景音乐;
    static const StatEvent 设置_游戏音效;
    static const StatEvent 每日任务;
    static const StatEvent 幸运转盘;
    static const StatEvent VipClub;
    static const StatEvent 金币点击;
    static const StatEvent 新手礼包;
    static const StatEvent 空投宝箱;
    static const StatEvent 星星路线图;
    static const StatEvent 等级宝箱;
    static const StatEvent 邮件;
    static const StatEvent 商店;
    static const StatEvent 体力界面;
    static const StatEvent 背包;
    static const StatEvent 首页激励广告;
    static const StatEvent 等级;
    static const StatEvent 等级胜负;
    static const StatEvent 结算激励广告点击;
    static const StatEvent 商店商品购买;
    static const StatEvent 点击跳过;
    static const StatEvent 降落伞宝箱领取;
    static const StatEvent 移除广告;
    static const StatEvent 每种体力药水;
    static const StatEvent 阶段宝箱按钮;
    static const StatEvent 步数不足看广告;
    static const StatEvent 每日任务各个任务;
    static const StatEvent 幸运转轮刷新;

private:
    std::string _id;
};

} // namespace cw
