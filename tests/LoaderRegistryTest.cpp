/*
 * Checks that the table of layout loaders and the classes it creates agree with a list kept here
 * by hand. The list pairs a layout class name with a predicate for the C++ type that name must
 * produce. One test compares the names alone, without registering anything. The second registers
 * the loaders, reads tiny layouts through the shared library and applies the predicates. The third
 * reads the real title layout before and after registration. Registration goes into a library
 * shared by the process, so the point at which kiv::loadCCBs() runs decides what a test sees.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Classes/ActivityIndicator.h"
#include "Classes/AskReviewLayer.h"
#include "Classes/BadgeNode.h"
#include "Classes/Battle/BattleContinueLayer.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "Classes/Battle/BattleRetireConfirmLayer.h"
#include "Classes/Battle/BattleStaminaIndicator.h"
#include "Classes/Battle/BattleIcon.h"
#include "Classes/Battle/BattleLargeIcon.h"
#include "Classes/Battle/BattleSquareIcon.h"
#include "Classes/Battle/BattleDeckInfoPopup.h"
#include "Classes/Battle/BattleSkillBadge.h"
#include "Classes/Battle/BattleVorlPlayLayer.h"
#include "Classes/Battle/BattleMonsterInfoPopup.h"
#include "Classes/Battle/BattleRouletteLayer.h"
#include "Classes/Battle/BattlePlayerLayer.h"
#include "Classes/Battle/BattleFellowLayer.h"
#include "Classes/Battle/BattleKivDistributeNode.h"
#include "Classes/Battle/BattlePlayerSideEffectLayer.h"
#include "Classes/Battle/BattleVorlLayer.h"
#include "Classes/Battle/BattleEnemiesLayer.h"
#include "Classes/Battle/BattleYellLayer.h"
#include "Classes/Battle/BattleLeaderSkillCutInCell.h"
#include "Classes/Battle/BattleLeaderSkillCutInLayer.h"
#include "Classes/Battle/BattleIntrudeEffectLayer.h"
#include "Classes/Battle/BattleWaveCountLayer.h"
#include "Classes/Battle/BattleTargetMark.h"
#include "Classes/Battle/BattleTicker.h"
#include "Classes/Battle/BattleEnemyMessageNode.h"
#include "Classes/Battle/BattleEnemyDamagePopup.h"
#include "Classes/Battle/BattleEnemyInfoBar.h"
#include "Classes/Battle/BattleEnemyInfoStatusEffect.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleRouletteCell.h"
#include "Classes/Battle/BattleRouletteContainer.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/Battle/BattleStatusIconHolder.h"
#include "Classes/Campaign/CampaignSerialCodeInputLayer.h"
#include "Classes/Campaign/CampaignSerialCodeInputPopup.h"
#include "Classes/Campaign/EventDescriptionInfoLayer.h"
#include "Classes/Campaign/EventDescriptionLayer.h"
#include "Classes/Chat/ChatActivityCell.h"
#include "Classes/Chat/ChatActivityLayer.h"
#include "Classes/Chat/ChatBar.h"
#include "Classes/Chat/ChatCellNode.h"
#include "Classes/Chat/ChatGuildMemberCell.h"
#include "Classes/Chat/ChatGuildMemberLayer.h"
#include "Classes/Chat/ChatGuildMyCell.h"
#include "Classes/Chat/ChatLayer.h"
#include "Classes/Chat/ChatMessagesLayer.h"
#include "Classes/Chat/ChatPartyInvitationNode.h"
#include "Classes/ConnectionErrorLayer.h"
#include "Classes/DeckLayerNode.h"
#include "Classes/DungeonAreaCell.h"
#include "Classes/Gacha/GachaFriendGachaLayer.h"
#include "Classes/Gacha/GachaMenuInfoLayer.h"
#include "Classes/Gacha/GachaMenuLayer.h"
#include "Classes/Gacha/GachaOsusumeRouletteCell.h"
#include "Classes/Gacha/GachaPickupUnitInfoLayer.h"
#include "Classes/Gacha/GachaRareGachaLayer.h"
#include "Classes/Gacha/GachaRareRenzokuGachaLayer.h"
#include "Classes/Gacha/GachaRecommendationLayer.h"
#include "Classes/Gacha/GachaRenzokuResultLayer.h"
#include "Classes/DungeonDeckPagingLayer.h"
#include "Classes/Dungeon/DungeonAreaSelectLayer.h"
#include "Classes/Dungeon/DungeonBattleCellNode.h"
#include "Classes/Dungeon/DungeonBattleSelectLayer.h"
#include "Classes/Dungeon/DungeonBattleTableView.h"
#include "Classes/Dungeon/DungeonBoxIsFullLayer.h"
#include "Classes/Dungeon/DungeonConfirmCell.h"
#include "Classes/Dungeon/DungeonConfirmLayer.h"
#include "Classes/Dungeon/DungeonEntryLayer.h"
#include "Classes/Dungeon/DungeonMenuLayer.h"
#include "Classes/Other/DataTransferLayer.h"
#include "Classes/Other/DepositLayer.h"
#include "Classes/Other/EditVorlInputLayer.h"
#include "Classes/Other/EditVorlMenuLayer.h"
#include "Classes/Other/GratitudeLayer.h"
#include "Classes/Other/OptionContentLayer.h"
#include "Classes/Other/OptionLayer.h"
#include "Classes/Other/OthersMenuInfoLayer.h"
#include "Classes/Other/OthersMenuLayer.h"
#include "Classes/Other/PolicyMenuLayer.h"
#include "Classes/Other/UpdateNameLayer.h"
#include "Classes/Dungeon/DungeonNewAreaPopup.h"
#include "Classes/Dungeon/DungeonWorldCell.h"
#include "Classes/Dungeon/DungeonWorldSelectLayer.h"
#include "Classes/Dungeon/PartyDeckSelectLayer.h"
#include "Classes/Dungeon/PartyNumberEntryLayer.h"
#include "Classes/Dungeon/PartyRoomInvitationPopup.h"
#include "Classes/Dungeon/PartyRoomJoinLayer.h"
#include "Classes/Dungeon/PartyRoomNode.h"
#include "Classes/Dungeon/PartyRoomPopupLayer.h"
#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "Classes/Dungeon/DungeonSpecialAreaCell.h"
#include "Classes/Dungeon/DungeonSpecialAreaSelectLayer.h"
#include "Classes/Dungeon/DungeonStageCell.h"
#include "Classes/Dungeon/DungeonStageSelectLayer.h"
#include "Classes/Dungeon/DungeonStaminaInfoLayer.h"
#include "Classes/Dungeon/DungeonTableView.h"
#include "Classes/Dungeon/DungeonUniteEntryLayer.h"
#include "Classes/BattleResult/DungeonBonusRewardNode.h"
#include "Classes/BattleResult/DungeonEarnBonusLayer.h"
#include "Classes/BattleResult/DungeonEarnLayer.h"
#include "Classes/BattleResult/DungeonFellowNode.h"
#include "Classes/BattleResult/DungeonLevelUpInfoLayer.h"
#include "Classes/BattleResult/DungeonRaidOccurredLayer.h"
#include "Classes/BattleResult/DungeonFellowsLayer.h"
#include "Classes/DungeonHardSwitchControl.h"
#include "Classes/DungeonReconnectLayer.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "Classes/FaqCell.h"
#include "Classes/FaqMenuLayer.h"
#include "Classes/GachaOsusumeUnitCell.h"
#include "Classes/GachaTopBannerPagingNode.h"
#include "Classes/GuideArrowNode.h"
#include "Classes/Home/HomeBannerCellNode.h"
#include "Classes/Home/HomeBannerTableView.h"
#include "Classes/Home/HomeLayer.h"
#include "Classes/Home/HomeMonsterView.h"
#include "Classes/Home/SpecialLoginBonusCell.h"
#include "Classes/Informations/InfoCellNode.h"
#include "Classes/Informations/InfoDetailInfoLayer.h"
#include "Classes/Informations/InfoDetailLayer.h"
#include "Classes/Informations/InfoLayer.h"
#include "Classes/Informations/InfoListLayer.h"
#include "Classes/Informations/InfoTableView.h"
#include "Classes/JoinToRecommendedTeamLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSliderControl.h"
#include "Classes/KivSwitchControl.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/LoginBonusLayer.h"
#include "Classes/Login/AssetDownloadLayer.h"
#include "Classes/Login/AssetDownloadPagingContentNode.h"
#include "Classes/Login/LoginLayer.h"
#include "Classes/MainMenu/MainMenuCloudLayer.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Maintenance/MaintenanceContentLayer.h"
#include "Classes/Maintenance/MaintenanceInfoLayer.h"
#include "Classes/Mission/MissionCellNode.h"
#include "Classes/Mission/MissionSelectLayer.h"
#include "Classes/Mission/MissionTableView.h"
#include "Classes/MissionCompletePopup.h"
#include "Classes/NewAnimationLayer.h"
#include "Classes/NotificationBanner.h"
#include "Classes/OpenAllConfirmPopupLayer.h"
#include "Classes/OpenAllResultPopupLayer.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/SpecialLoginBonusLayer.h"
#include "Classes/StageNameSprite.h"
#include "Classes/StarNode.h"
#include "Classes/Guild/TeamApplyListLayer.h"
#include "Classes/Guild/TeamApplyPopupLayer.h"
#include "Classes/Guild/TeamBuildingTopLayer.h"
#include "Classes/Guild/TeamCreateLayer.h"
#include "Classes/Guild/TeamEditConditionLayer.h"
#include "Classes/Guild/TeamHomeLayer.h"
#include "Classes/Guild/TeamIdSearchLayer.h"
#include "Classes/Guild/TeamInfoCellNode.h"
#include "Classes/Guild/TeamTowerLayer.h"
#include "Classes/Ranking/RankingCellNode.h"
#include "Classes/Ranking/RankingLayer.h"
#include "Classes/Ranking/RankingTableView.h"
#include "Classes/Present/PresentCellNode.h"
#include "Classes/Present/PresentTableView.h"
#include "Classes/Present/ReceivedPresentLayer.h"
#include "Classes/Present/UnreceivedPresentLayer.h"
#include "Classes/Raid/RaidBattleCell.h"
#include "Classes/Raid/RaidCell.h"
#include "Classes/Raid/RaidNotFoundCell.h"
#include "Classes/Raid/RaidReceivedRewardsPopupLayer.h"
#include "Classes/Raid/RaidRewardPopupLayer.h"
#include "Classes/Raid/RaidSelect.h"
#include "Classes/Guild/TeamInfoCellNode.h"
#include "Classes/Guild/TeamInfoPopupLayer.h"
#include "Classes/Guild/TeamInputLayer.h"
#include "Classes/Guild/TeamLeaderChangePopupLayer.h"
#include "Classes/Guild/TeamLeaderOnlyPopupLayer.h"
#include "Classes/Guild/TeamMemberCell.h"
#include "Classes/Guild/TeamMemberCellNode.h"
#include "Classes/Guild/TeamMemberListLayer.h"
#include "Classes/Guild/TeamMembersTableView.h"
#include "Classes/Guild/TeamMenuLayer.h"
#include "Classes/Guild/TeamRecommendLayer.h"
#include "Classes/Guild/TeamRecruitLayer.h"
#include "Classes/Guild/TeamScoutCellNode.h"
#include "Classes/Guild/TeamScoutProfileLayer.h"
#include "Classes/Guild/TeamSearchLayer.h"
#include "Classes/Guild/TeamSearchMemberLayer.h"
#include "Classes/Guild/TeamSearchTopLayer.h"
#include "Classes/Guild/TeamTableView.h"
#include "Classes/TeamBuildingEffectPopupLayer.h"
#include "Classes/TeamTowerElementNode.h"
#include "Classes/TitleHeader.h"
#include "Classes/Shop/ShopExpandMonsterBoxLayer.h"
#include "Classes/Shop/ShopMenuLayer.h"
#include "Classes/Shop/ShopStaminaRecoverLayer.h"
#include "Classes/Tutorial/AccountTransferLayer.h"
#include "Classes/TouchSwallowLayer.h"
#include "Classes/Maintenance/UpdateRequiredLayer.h"
#include "Classes/UnitMenu/MonsterBoxLayer.h"
#include "Classes/UnitMenu/MonsterDeckEditLayer.h"
#include "Classes/UnitMenu/MonsterDeckLayer.h"
#include "Classes/UnitMenu/MonsterDeckReplaceLayer.h"
#include "Classes/UnitMenu/MonsterDisposalLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionAnimationLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionPopupLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionSelectLayer.h"
#include "Classes/UnitMenu/MonsterEditDecisionPopupLayer.h"
#include "Classes/UnitMenu/MonsterEditErrorPopupLayer.h"
#include "Classes/UnitMenu/MonsterExplainLayer.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "Classes/UnitMenu/MonsterInfoRouletteCell.h"
#include "Classes/UnitMenu/MonsterMaterialConfirmLayer.h"
#include "Classes/UnitMenu/MonsterMenuLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpAnimationLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpBaseLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpMaterialLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpMultiMaterialLayer.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "Classes/UnitMenu/MonsterSelectorScrollView.h"
#include "Classes/UnitMenu/MonsterSortSelectLayer.h"
#include "Classes/Scout/ScoutAcceptCell.h"
#include "Classes/Scout/ScoutAcceptLayer.h"
#include "Classes/Scout/ScoutAcceptPopupLayer.h"
#include "Classes/Scout/ScoutCancelPopupLayer.h"
#include "Classes/Scout/ScoutConfirmCell.h"
#include "Classes/Scout/ScoutPopupLayer.h"
#include "Classes/UserInfoPopupLayer.h"
#include "Classes/UserbanLayer.h"
#include "Classes/Login/RedownloadLayer.h"
#include "Classes/Login/ReloginLayer.h"
#include "Classes/Login/VersionCheckLayer.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Harness.h"
#include "tests/PackagedResources.h"

namespace {

namespace testing = engine::testing;

// Builds the smallest layout that names a class. For "StarNode" the text is { "format": 1, "root":
// { "class": "StarNode" } }. With no properties, members or children in it, the result depends on
// nothing but the loader found for that name. The name is pasted in unescaped, which suits the
// plain identifiers used here.
engine::Node* readRootOfClass(const std::string& className) {
    // The reader looks in the shared library, the same one that loadCCBs() fills, so a call made
    // before registration cannot find the game's own classes. The reader is local and is gone when
    // the caller gets the node.
    engine::LayoutReader reader(engine::LoaderLibrary::getShared());
    return reader.readData(R"({ "format": 1, "root": { "class": ")" + className + R"(" } })");
}

// Makes the predicate for one row of the list. Wrapping the cast in std::function gives the rows
// one common type, although each is built for a different class.
template <class T>
std::function<bool(engine::Node*)> isA() {
    // A null node gives false, so a failed read counts as a wrong class and needs no separate
    // check. An object of a class derived from T passes too, so the predicate proves "is a T" and
    // not "is exactly T". The cast needs the full definition of T, which is why the header of a
    // listed class must be included above.
    return [](engine::Node* node) { return dynamic_cast<T*>(node) != nullptr; };
}

// The classes whose loaders are registered so far, each with the class its name makes.
const std::vector<std::pair<std::string, std::function<bool(engine::Node*)>>>& builtEntries() {
    // Built on the first call and kept until the program ends, so callers can hold the returned
    // reference. A new row needs the exact name used in layouts and the class it must create.
    // These usually match but need not: "MainMenuClouds" makes a MainMenuCloudLayer,
    // "NewAnimation" a NewAnimationLayer and "DungeonRaidOccurred" a DungeonRaidOccurredLayer. Row
    // order has no effect on the results, because one test copies the names into a set and the
    // other handles the rows one at a time.
    static const std::vector<std::pair<std::string, std::function<bool(engine::Node*)>>> entries = {
        {"AccountTransferLayer", isA<AccountTransferLayer>()},
        {"ActivityIndicator", isA<ActivityIndicator>()},
        {"AskReviewLayer", isA<AskReviewLayer>()},
        {"AssetDownloadLayer", isA<AssetDownloadLayer>()},
        {"AssetDownloadPagingContentNode", isA<AssetDownloadPagingContentNode>()},
        {"BadgeNode", isA<BadgeNode>()},
        {"BattleContinueLayer", isA<BattleContinueLayer>()},
        {"BattleDeckInfoPopup", isA<BattleDeckInfoPopup>()},
        {"BattleEnemiesLayer", isA<BattleEnemiesLayer>()},
        {"BattleEnemyDamagePopup", isA<BattleEnemyDamagePopup>()},
        {"BattleEnemyInfoBar", isA<BattleEnemyInfoBar>()},
        {"BattleEnemyInfoStatusEffect", isA<BattleEnemyInfoStatusEffect>()},
        {"BattleEnemyMessageNode", isA<BattleEnemyMessageNode>()},
        {"BattleEnemyNode", isA<BattleEnemyNode>()},
        {"BattleFellowLayer", isA<BattleFellowLayer>()},
        {"BattleIcon", isA<BattleIcon>()},
        {"BattleIntrudeEffectLayer", isA<BattleIntrudeEffectLayer>()},
        {"BattleKivDistributeNode", isA<BattleKivDistributeNode>()},
        {"BattleLargeIcon", isA<BattleLargeIcon>()},
        {"BattleLayer", isA<BattleLayer>()},
        {"BattleLeaderSkillCutInCell", isA<BattleLeaderSkillCutInCell>()},
        {"BattleLeaderSkillCutInLayer", isA<BattleLeaderSkillCutInLayer>()},
        {"BattleMenuLayer", isA<BattleMenuLayer>()},
        {"BattleMonsterInfoPopup", isA<BattleMonsterInfoPopup>()},
        {"BattlePlayerLayer", isA<BattlePlayerLayer>()},
        {"BattlePlayerSideEffectLayer", isA<BattlePlayerSideEffectLayer>()},
        {"BattleReconnectConfirmLayer", isA<BattleReconnectConfirmLayer>()},
        {"BattleRetireConfirmLayer", isA<BattleRetireConfirmLayer>()},
        {"BattleRouletteCell", isA<BattleRouletteCell>()},
        {"BattleRouletteContainer", isA<BattleRouletteContainer>()},
        {"BattleRouletteLayer", isA<BattleRouletteLayer>()},
        {"BattleSkillBadge", isA<BattleSkillBadge>()},
        {"BattleSquareIcon", isA<BattleSquareIcon>()},
        {"BattleStaminaIndicator", isA<BattleStaminaIndicator>()},
        {"BattleStateIndicationLayer", isA<BattleStateIndicationLayer>()},
        {"BattleStatusIconHolder", isA<BattleStatusIconHolder>()},
        {"BattleTargetMark", isA<BattleTargetMark>()},
        {"BattleTicker", isA<BattleTicker>()},
        {"BattleVorlLayer", isA<BattleVorlLayer>()},
        {"BattleVorlPlayLayer", isA<BattleVorlPlayLayer>()},
        {"BattleWaveCountLayer", isA<BattleWaveCountLayer>()},
        {"BattleYellLayer", isA<BattleYellLayer>()},
        {"CampaignSerialCodeInputLayer", isA<CampaignSerialCodeInputLayer>()},
        {"CampaignSerialCodeInputPopup", isA<CampaignSerialCodeInputPopup>()},
        {"ChatActivityCell", isA<ChatActivityCell>()},
        {"ChatActivityLayer", isA<ChatActivityLayer>()},
        {"ChatBar", isA<ChatBar>()},
        {"ChatCellNode", isA<ChatCellNode>()},
        {"ChatGuildMemberCell", isA<ChatGuildMemberCell>()},
        {"ChatGuildMemberLayer", isA<ChatGuildMemberLayer>()},
        {"ChatGuildMyCell", isA<ChatGuildMyCell>()},
        {"ChatLayer", isA<ChatLayer>()},
        {"ChatMessagesLayer", isA<ChatMessagesLayer>()},
        {"ChatPartyInvitationNode", isA<ChatPartyInvitationNode>()},
        {"ConnectionErrorLayer", isA<ConnectionErrorLayer>()},
        {"DataTransferLayer", isA<DataTransferLayer>()},
        {"DeckLayerNode", isA<DeckLayerNode>()},
        {"DepositLayer", isA<DepositLayer>()},
        {"DungeonAreaCell", isA<DungeonAreaCell>()},
        {"DungeonAreaSelectLayer", isA<DungeonAreaSelectLayer>()},
        {"DungeonDeckPagingLayer", isA<DungeonDeckPagingLayer>()},
        {"DungeonBattleCellNode", isA<DungeonBattleCellNode>()},
        {"DungeonBattleSelectLayer", isA<DungeonBattleSelectLayer>()},
        {"DungeonBattleTableView", isA<DungeonBattleTableView>()},
        {"DungeonBonusRewardNode", isA<DungeonBonusRewardNode>()},
        {"DungeonBoxIsFullLayer", isA<DungeonBoxIsFullLayer>()},
        {"DungeonConfirmCell", isA<DungeonConfirmCell>()},
        {"DungeonConfirmLayer", isA<DungeonConfirmLayer>()},
        {"DungeonEarnBonusLayer", isA<DungeonEarnBonusLayer>()},
        {"DungeonEarnLayer", isA<DungeonEarnLayer>()},
        {"DungeonEntryLayer", isA<DungeonEntryLayer>()},
        {"DungeonFellowNode", isA<DungeonFellowNode>()},
        {"DungeonFellowsLayer", isA<DungeonFellowsLayer>()},
        {"DungeonLevelUpInfoLayer", isA<DungeonLevelUpInfoLayer>()},
        {"DungeonMenuLayer", isA<DungeonMenuLayer>()},
        {"DungeonNewAreaPopup", isA<DungeonNewAreaPopup>()},
        {"DungeonUniteEntryLayer", isA<DungeonUniteEntryLayer>()},
        {"DungeonWorldCell", isA<DungeonWorldCell>()},
        {"DungeonWorldSelectLayer", isA<DungeonWorldSelectLayer>()},
        {"DungeonRaidOccurred", isA<DungeonRaidOccurredLayer>()},
        {"DungeonHardSwitchControl", isA<DungeonHardSwitchControl>()},
        {"DungeonReconnectLayer", isA<DungeonReconnectLayer>()},
        {"DungeonSpecialAreaCell", isA<DungeonSpecialAreaCell>()},
        {"DungeonSpecialAreaSelectLayer", isA<DungeonSpecialAreaSelectLayer>()},
        {"DungeonStageCell", isA<DungeonStageCell>()},
        {"DungeonStageSelectLayer", isA<DungeonStageSelectLayer>()},
        {"DungeonStaminaInfoLayer", isA<DungeonStaminaInfoLayer>()},
        {"DungeonTableView", isA<DungeonTableView>()},
        {"DungeonTipsLayer", isA<DungeonTipsLayer>()},
        {"EditVorlInputLayer", isA<EditVorlInputLayer>()},
        {"EditVorlMenuLayer", isA<EditVorlMenuLayer>()},
        {"EventDescriptionInfoLayer", isA<EventDescriptionInfoLayer>()},
        {"EventDescriptionLayer", isA<EventDescriptionLayer>()},
        {"FaqCell", isA<FaqCell>()},
        {"FaqMenuLayer", isA<FaqMenuLayer>()},
        {"GachaFriendGachaLayer", isA<GachaFriendGachaLayer>()},
        {"GachaMenuInfoLayer", isA<GachaMenuInfoLayer>()},
        {"GachaMenuLayer", isA<GachaMenuLayer>()},
        {"GachaOsusumeRouletteCell", isA<GachaOsusumeRouletteCell>()},
        {"GachaOsusumeUnitCell", isA<GachaOsusumeUnitCell>()},
        {"GachaPickupUnitInfoLayer", isA<GachaPickupUnitInfoLayer>()},
        {"GachaRareGachaLayer", isA<GachaRareGachaLayer>()},
        {"GachaRareRenzokuGachaLayer", isA<GachaRareRenzokuGachaLayer>()},
        {"GachaRecommendationLayer", isA<GachaRecommendationLayer>()},
        {"GachaRenzokuResultLayer", isA<GachaRenzokuResultLayer>()},
        {"GachaTopBannerPagingNode", isA<GachaTopBannerPagingNode>()},
        {"GratitudeLayer", isA<GratitudeLayer>()},
        {"GuideArrowNode", isA<GuideArrowNode>()},
        {"HomeBannerCellNode", isA<HomeBannerCellNode>()},
        {"HomeBannerTableView", isA<HomeBannerTableView>()},
        {"HomeLayer", isA<HomeLayer>()},
        {"HomeMonsterView", isA<HomeMonsterView>()},
        {"InfoCellNode", isA<InfoCellNode>()},
        {"InfoDetailInfoLayer", isA<InfoDetailInfoLayer>()},
        {"InfoDetailLayer", isA<InfoDetailLayer>()},
        {"InfoLayer", isA<InfoLayer>()},
        {"InfoListLayer", isA<InfoListLayer>()},
        {"InfoTableView", isA<InfoTableView>()},
        {"JoinToRecommendedTeamLayer", isA<JoinToRecommendedTeamLayer>()},
        {"KivSliderControl", isA<KivSliderControl>()},
        {"KivSwitchControl", isA<KivSwitchControl>()},
        {"LoginBonusLayer", isA<LoginBonusLayer>()},
        {"LoginLayer", isA<LoginLayer>()},
        {"MainMenuClouds", isA<MainMenuCloudLayer>()},
        {"MainMenuItem", isA<MainMenuItem>()},
        {"MainMenuLayer", isA<MainMenuLayer>()},
        {"MainStatusBar", isA<MainStatusBar>()},
        {"MaintenanceContentLayer", isA<MaintenanceContentLayer>()},
        {"MaintenanceInfoLayer", isA<MaintenanceInfoLayer>()},
        {"MissionCellNode", isA<MissionCellNode>()},
        {"MissionCompletePopup", isA<MissionCompletePopup>()},
        {"MissionSelectLayer", isA<MissionSelectLayer>()},
        {"MissionTableView", isA<MissionTableView>()},
        {"MonsterBoxLayer", isA<MonsterBoxLayer>()},
        {"MonsterDeckEditLayer", isA<MonsterDeckEditLayer>()},
        {"MonsterDeckLayer", isA<MonsterDeckLayer>()},
        {"MonsterDeckReplaceLayer", isA<MonsterDeckReplaceLayer>()},
        {"MonsterEditDecisionPopupLayer", isA<MonsterEditDecisionPopupLayer>()},
        {"MonsterDisposalLayer", isA<MonsterDisposalLayer>()},
        {"MonsterEditErrorPopupLayer", isA<MonsterEditErrorPopupLayer>()},
        {"MonsterEvolutionAnimationLayer", isA<MonsterEvolutionAnimationLayer>()},
        {"MonsterEvolutionLayer", isA<MonsterEvolutionLayer>()},
        {"MonsterEvolutionPopupLayer", isA<MonsterEvolutionPopupLayer>()},
        {"MonsterEvolutionSelectLayer", isA<MonsterEvolutionSelectLayer>()},
        {"MonsterExplainLayer", isA<MonsterExplainLayer>()},
        {"MonsterInfoLayer", isA<MonsterInfoLayer>()},
        {"MonsterInfoRouletteCell", isA<MonsterInfoRouletteCell>()},
        {"MonsterMaterialConfirmLayer", isA<MonsterMaterialConfirmLayer>()},
        {"MonsterMenuLayer", isA<MonsterMenuLayer>()},
        {"MonsterPowerUpAnimationLayer", isA<MonsterPowerUpAnimationLayer>()},
        {"MonsterPowerUpBaseLayer", isA<MonsterPowerUpBaseLayer>()},
        {"MonsterPowerUpLayer", isA<MonsterPowerUpLayer>()},
        {"MonsterPowerUpMaterialLayer", isA<MonsterPowerUpMaterialLayer>()},
        {"MonsterPowerUpMultiMaterialLayer", isA<MonsterPowerUpMultiMaterialLayer>()},
        {"MonsterMiniInfoLayer", isA<MonsterMiniInfoLayer>()},
        {"MonsterSelectorCell", isA<MonsterSelectorCell>()},
        {"MonsterSelectorScrollView", isA<MonsterSelectorScrollView>()},
        {"MonsterSortSelectLayer", isA<MonsterSortSelectLayer>()},
        {"NewAnimation", isA<NewAnimationLayer>()},
        {"NotificationBanner", isA<NotificationBanner>()},
        {"OpenAllConfirmPopupLayer", isA<OpenAllConfirmPopupLayer>()},
        {"OpenAllResultPopupLayer", isA<OpenAllResultPopupLayer>()},
        {"OpeningTitleLayer", isA<OpeningTitleLayer>()},
        {"OptionContentLayer", isA<OptionContentLayer>()},
        {"OptionLayer", isA<OptionLayer>()},
        {"OthersMenuInfoLayer", isA<OthersMenuInfoLayer>()},
        {"OthersMenuLayer", isA<OthersMenuLayer>()},
        {"PartyDeckSelectLayer", isA<PartyDeckSelectLayer>()},
        {"PartyNumberEntryLayer", isA<PartyNumberEntryLayer>()},
        {"PartyRoomInvitationPopup", isA<PartyRoomInvitationPopup>()},
        {"PartyRoomJoinLayer", isA<PartyRoomJoinLayer>()},
        {"PartyRoomNode", isA<PartyRoomNode>()},
        {"PartyRoomPopupLayer", isA<PartyRoomPopupLayer>()},
        {"PartyRoomReadyLayer", isA<PartyRoomReadyLayer>()},
        {"PolicyMenuLayer", isA<PolicyMenuLayer>()},
        {"PopupLayer", isA<PopupLayer>()},
        {"PresentCellNode", isA<PresentCellNode>()},
        {"PresentTableView", isA<PresentTableView>()},
        {"RaidBattleCell", isA<RaidBattleCell>()},
        {"RaidCell", isA<RaidCell>()},
        {"RaidNotFoundCell", isA<RaidNotFoundCell>()},
        {"RaidReceivedRewardsPopupLayer", isA<RaidReceivedRewardsPopupLayer>()},
        {"RaidRewardPopupLayer", isA<RaidRewardPopupLayer>()},
        {"RaidSelect", isA<RaidSelect>()},
        {"RedownloadLayer", isA<RedownloadLayer>()},
        {"ReloginLayer", isA<ReloginLayer>()},
        {"RankingCellNode", isA<RankingCellNode>()},
        {"RankingLayer", isA<RankingLayer>()},
        {"RankingTableView", isA<RankingTableView>()},
        {"ReceivedPresentLayer", isA<ReceivedPresentLayer>()},
        {"ScoutAcceptCell", isA<ScoutAcceptCell>()},
        {"ScoutAcceptLayer", isA<ScoutAcceptLayer>()},
        {"ScoutAcceptPopupLayer", isA<ScoutAcceptPopupLayer>()},
        {"ScoutCancelPopupLayer", isA<ScoutCancelPopupLayer>()},
        {"ScoutConfirmCell", isA<ScoutConfirmCell>()},
        {"ScoutPopupLayer", isA<ScoutPopupLayer>()},
        {"ShopExpandMonsterBoxLayer", isA<ShopExpandMonsterBoxLayer>()},
        {"ShopMenuLayer", isA<ShopMenuLayer>()},
        {"ShopStaminaRecoverLayer", isA<ShopStaminaRecoverLayer>()},
        {"SpecialLoginBonusCell", isA<SpecialLoginBonusCell>()},
        {"SpecialLoginBonusLayer", isA<SpecialLoginBonusLayer>()},
        {"StageNameSprite", isA<StageNameSprite>()},
        {"StarNode", isA<StarNode>()},
        {"TeamApplyListLayer", isA<TeamApplyListLayer>()},
        {"TeamApplyPopupLayer", isA<TeamApplyPopupLayer>()},
        {"TeamBuildingEffectPopupLayer", isA<TeamBuildingEffectPopupLayer>()},
        {"TeamBuildingTopLayer", isA<TeamBuildingTopLayer>()},
        {"TeamCreateLayer", isA<TeamCreateLayer>()},
        {"TeamEditConditionLayer", isA<TeamEditConditionLayer>()},
        {"TeamHomeLayer", isA<TeamHomeLayer>()},
        {"TeamIdSearchLayer", isA<TeamIdSearchLayer>()},
        {"TeamInfoCellNode", isA<TeamInfoCellNode>()},
        {"TeamInfoPopupLayer", isA<TeamInfoPopupLayer>()},
        {"TeamInputLayer", isA<TeamInputLayer>()},
        {"TeamLeaderChangePopupLayer", isA<TeamLeaderChangePopupLayer>()},
        {"TeamLeaderOnlyPopupLayer", isA<TeamLeaderOnlyPopupLayer>()},
        {"TeamMemberCell", isA<TeamMemberCell>()},
        {"TeamMemberCellNode", isA<TeamMemberCellNode>()},
        {"TeamMemberListLayer", isA<TeamMemberListLayer>()},
        {"TeamMembersTableView", isA<TeamMembersTableView>()},
        {"TeamMenuLayer", isA<TeamMenuLayer>()},
        {"TeamRecommendLayer", isA<TeamRecommendLayer>()},
        {"TeamRecruitLayer", isA<TeamRecruitLayer>()},
        {"TeamScoutCellNode", isA<TeamScoutCellNode>()},
        {"TeamScoutProfileLayer", isA<TeamScoutProfileLayer>()},
        {"TeamSearchLayer", isA<TeamSearchLayer>()},
        {"TeamSearchMemberLayer", isA<TeamSearchMemberLayer>()},
        {"TeamSearchTopLayer", isA<TeamSearchTopLayer>()},
        {"TeamTableView", isA<TeamTableView>()},
        {"TeamTowerElementNode", isA<TeamTowerElementNode>()},
        {"TeamTowerLayer", isA<TeamTowerLayer>()},
        {"TitleHeader", isA<TitleHeader>()},
        {"TouchSwallowLayer", isA<TouchSwallowLayer>()},
        {"UnreceivedPresentLayer", isA<UnreceivedPresentLayer>()},
        {"UpdateNameLayer", isA<UpdateNameLayer>()},
        {"UpdateRequiredLayer", isA<UpdateRequiredLayer>()},
        {"UserInfoPopupLayer", isA<UserInfoPopupLayer>()},
        {"UserbanLayer", isA<UserbanLayer>()},
        {"VersionCheckLayer", isA<VersionCheckLayer>()},
    };
    return entries;
}

// GoogleTest builds a new fixture object for each test, so each one gets its own harness. The
// title layout test depends on a clean start: it expects a read to fail before registration, even
// if another test in the same process has already called kiv::loadCCBs().
class LoaderRegistryTest : public ::testing::Test {
protected:
    testing::Harness harness;
};

// Looks at the table itself and does not call kiv::loadCCBs(), so a failure here points to the
// table's contents and not to registration or layout reading.
TEST_F(LoaderRegistryTest, TheTableNamesEveryLayoutClassAndSwitchesOnTheBuiltOnes) {
    const auto& table = kiv::loaderRegistry();
    // The size counts names with an empty factory too, so it may be larger than the list in
    // builtEntries(). Adding or removing a table name means changing this number, even when no
    // factory is involved.
    EXPECT_EQ(table.size(), 240u);
    // The first and last keys pin both ends of the iteration order. A name that sorts before
    // "AccountTransferLayer" or after "VersionCheckLayer" would fail here even if the total stayed
    // the same.
    EXPECT_EQ(table.begin()->first, "AccountTransferLayer");
    EXPECT_EQ(table.rbegin()->first, "VersionCheckLayer");
    // These keys must be spelled as the layouts spell them. For the last three the spelling
    // differs from the C++ class name, so a key derived from the class would leave layouts that
    // use these names without a loader.
    for (const char* renamed : {"MaintenanceContentLayer", "MainMenuClouds", "NewAnimation", "DungeonRaidOccurred"}) {
        EXPECT_EQ(table.count(renamed), 1u) << renamed;
    }
    // The counterpart of the loop above: the C++ class names of those three must not be keys as
    // well. Together the two loops catch both a key that was replaced by the class name and one
    // that was added next to the right one.
    for (const char* absent : {"MainMenuCloudLayer", "NewAnimationLayer", "DungeonRaidOccurredLayer"}) {
        EXPECT_EQ(table.count(absent), 0u) << absent;
    }

    // Collects the names that have a factory. The set puts them in sorted order, so the comparison
    // at the end does not depend on how either source is arranged.
    std::set<std::string> switchedOn;
    for (const auto& [name, factory] : table) {
        // A name may stand in the table with an empty factory, which means the layout class is
        // known but has no loader yet. Such names count towards the size above but are left out
        // here.
        if (factory) switchedOn.insert(name);
    }
    // The same set built from the hand-kept list. A name entered there twice would collapse into
    // one element and go unnoticed by this comparison.
    std::set<std::string> built;
    for (const auto& entry : builtEntries()) built.insert(entry.first);
    // Equality works in both directions. A factory switched on without a row in builtEntries()
    // leaves a name in the first set alone, and a row whose factory is empty or whose key is
    // misspelled leaves one in the second. Both have to be changed together.
    EXPECT_EQ(switchedOn, built);
}

// Goes beyond comparing names: a factory attached to the wrong key would pass the table test, but
// here the node it creates fails the predicate of its row.
TEST_F(LoaderRegistryTest, EveryRegisteredNameMakesItsClassFromALayout) {
    // Must come before the first lookup. The library is filled by this call, and both getLoader()
    // and the reads in the loop depend on it.
    kiv::loadCCBs();

    engine::LoaderLibrary* library = engine::LoaderLibrary::getShared();
    // The checks inside are non-fatal and carry the name, so one run reports all the classes that
    // go wrong and does not stop at the first.
    for (const auto& [name, isExpectedClass] : builtEntries()) {
        // Checked apart from the reads so that a name without a loader can be told from a loader
        // that is registered but creates the wrong class.
        EXPECT_NE(library->getLoader(name), nullptr) << name;
        // The same layout is read twice to see whether the loader can be used again. A loader that
        // worked once and then failed, or handed out a stored node, would pass with a single read.
        engine::Node* first = readRootOfClass(name);
        engine::Node* second = readRootOfClass(name);
        // Both nodes are checked, not just the first, because a second read that returned null
        // would still differ from the first pointer and so satisfy the inequality below.
        EXPECT_TRUE(isExpectedClass(first)) << name;
        EXPECT_TRUE(isExpectedClass(second)) << name;
        // Two reads must give two objects. A shared node would let one screen change another, and
        // a node that already has a parent could not be placed a second time.
        EXPECT_NE(first, second) << name;
    }
    // Now the other direction, from the table to the library. The loop above covers names that
    // must have a loader, and this one covers names that must not.
    for (const auto& [name, factory] : kiv::loaderRegistry()) {
        // Names with a factory are skipped, since the first test already requires them to be the
        // same names as in builtEntries(), which were checked above. If the table holds no empty
        // factory, this loop checks nothing and passes.
        if (!factory) {
            // Registration has to pass over an empty factory. A loader entered for such a name
            // would look usable to the reader although there is nothing behind it to create the
            // node.
            EXPECT_EQ(library->getLoader(name), nullptr) << name;
        }
    }
    // The layout name is "NewAnimation". This confirms in the library, after registration, what
    // the first test checks in the table: the C++ class name was not registered as a second key.
    EXPECT_EQ(library->getLoader("NewAnimationLayer"), nullptr);
}

// Uses the packaged title layout in place of generated JSON, so it covers the path from a file
// name through the search paths and the reader to the finished node. The same call is made twice
// with registration as the one change in between.
TEST_F(LoaderRegistryTest, TheTitleLayoutNeedsTheRegisteredLoaders) {
    // The file has to be in place before the first attempt. Otherwise the null expected there
    // would come from an absent layout and would say nothing about the loaders.
    kivtest::copyPackagedLayouts(harness.resourcePath());
    // The layout is requested as "OpeningCCB/OpeningTitleLayer", without the ccb directory, so
    // that directory must be a search path. It is set by hand because no GameApplication runs here
    // to call initPath().
    engine::FileUtils::getInstance()->setSearchPaths({"ccb"});

    // With the file reachable but no loader registered for its class, the result must be null and
    // not a generic node standing in for the title layer.
    EXPECT_EQ(kiv::createNodeFromCCB("OpeningCCB/OpeningTitleLayer"), nullptr);
    // Placed between the two reads on purpose. Moving it up would make the first expectation fail,
    // and moving it down would leave the second read without loaders.
    kiv::loadCCBs();
    // Success here also gives the earlier null its meaning: the same name now resolves, so the
    // file and the search path were right all along and the loaders were what the first read
    // lacked. The cast turns a null result or a node of another class into a failure.
    EXPECT_NE(dynamic_cast<OpeningTitleLayer*>(kiv::createNodeFromCCB("OpeningCCB/OpeningTitleLayer")), nullptr);
}

}  // namespace
