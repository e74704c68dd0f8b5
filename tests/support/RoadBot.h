#pragma once

#include "engine/base/Async.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/types/Currencies.h"
#include "game/types/Price.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class LearnResearchTaskObjective;
class ControlPanelBuilding;
class Enemy;
class EnemySpawner;
class PlayerController;
class SceneObject;

class WindowsController;

/// A newcomer who plays the main road: it follows the current task, fights what the task points at, dismisses what
/// pops up and buys Attack and Health when it can. It only steers the joystick and taps; it reads the game to decide.
class RoadBot {
public:
    RoadBot() = default;
    RoadBot(const RoadBot&) = delete;
    RoadBot& operator=(const RoadBot&) = delete;
    ~RoadBot();

    /// Plays until `isDone` holds. Throws if that takes more than `minutes` of game time.
    Async<> Play(std::function<bool()> isDone, double minutes);

    /// What the next spot that the tasks build still asks in a currency, as far as the bot has seen it: a player
    /// saves for what he is sent to build, and levels his team and gear with what lies beyond it.
    using Asked = std::function<double(KorvCurrencies)>;
    Asked NextSpotAsks() const;

    /// Where it saves a picture of each task it collects, and of each window the first time it has opened, when the
    /// game draws; none if empty.
    std::string screenshotFolder;

    /// What it has done, a line for each decision, for the message of a failing test.
    const std::vector<std::string>& Journal() const { return journal; }

    /// An island that the player walked before the bot took over, such as those on the way to a save's age: it goes
    /// back to their groups for their fights as to those of an island it has stood on.
    void Remember(std::string island) { walkedIslands.insert(std::move(island)); }
    /// What a player who comes back another day remembers of his falls: how often he fell since he last grew, and
    /// how strong he was then.
    struct Falls {
        int sinceUpgrade = 0;
        double strength = 0;
        /// The bosses that felled him, by their spawners' paths.
        std::set<std::string> bosses;
    };
    Falls Fallen() const { return {deathsSinceUpgrade, strengthAtTheFall, fellingBosses}; }
    void Remember(const Falls& falls) {
        deathsSinceUpgrade = falls.sinceUpgrade;
        strengthAtTheFall = falls.strength;
        fellingBosses = falls.bosses;
    }

    /// What a newcomer went through on the way, for the bounds of the road.
    struct Figures {
        struct Task {
            /// The location's number and the task's id, as "1/08".
            std::string name;
            /// Of game time, from the moment it became the current task to its collection.
            double startMinute, minutes;
        };
        std::vector<Task> tasks;
        /// Deaths by the spawner of the foe closest to the hero as it fell; bosses alone.
        std::map<std::string, int> bossDeaths;
        int deaths = 0;
        /// The boat's sinkings, apart: the hero comes back on foot at the port, unhurt, and the boat whole.
        int sinkings = 0;
        /// Reward windows collected, and those of them that showed a found item.
        int rewardWindows = 0, itemWindows = 0;
        /// The kills of the rich obstacles that the squire's payouts stand for: he breaks each cleared one as it
        /// stands again, and a payout is two minutes of them.
        double squireKills = 0;

        /// The bounds of a newcomer's road: no task of the first hour longer than this, no boss that kills more
        /// often, and so many windows of a found item in an hour, at most.
        static constexpr double longestTaskMinutes = 4.5;
        static constexpr int deathsByABoss = 2;
        static constexpr double itemWindowsPerHour = 12;
        /// The tasks and bosses beyond those bounds, a line each.
        std::vector<std::string> Walls() const;
    };
    const Figures& Measured() const { return figures; }
    /// The hero's attack and health, and in the hero mode its damage a second, worn glove and team, as a line.
    static std::string Strength();

private:
    Async<> Act();
    /// Taps away a dialogue, a reward or an announcement. False if there was none.
    Async<bool> Dismiss();
    /// The front window goes as a player sends it: by its close button, waited for while it fades back in from behind
    /// the one that went before, or by a tap on the dimmer if it has none.
    Async<> CloseFront();
    /// Closes the window, and first each one that opened in front of it.
    Async<> CloseWindow(std::string name);
    Async<> CollectTask();
    /// Saving for `saved`, only with what the bag holds beyond it, and a cheap level of each stat.
    Async<> BuyStats(bool onlyTheTasks, Price saved = {});
    Async<> GoTo(std::string what);
    Async<> Travel();
    /// To the port and out to sea for a water enemy, and back once there is none to fight. False if nothing to do.
    Async<bool> Sail();
    /// The strongest group of the sea's raiders that the boat sinks safely, by its spawner's path; empty if none.
    std::string StrongestSeaGroup() const;
    /// On a trip out to sea: sinks the raiders near the boat, or sails to the trip's group. False if it has none.
    Async<bool> FightAtSea();
    /// Levels the boat's attack and health in its window, the cheaper first, while the bag pays.
    Async<> BuyBoatStats();
    /// Opens the bag and wears the first item, as a player does when its button shows a notice.
    Async<> WearItems();
    /// In the bag already open, on the later ages' road: merges the spare copies into each worn piece and buys its
    /// levels that cost less than a stat level would, as the simulator's hero spends.
    Async<> TendArms();
    /// Fights the weak enemies and breaks the weak obstacles nearby, to earn what the next upgrade costs. Saving for
    /// a price, or on the hero mode's second floor for the materials of a stat level whose Food the bag holds, it
    /// breaks first the obstacles that pay what the bag still lacks of it, and buys the stat levels that the bag pays
    /// beside a saved price.
    /// Waiting for an upgrade, short of the materials of the level, it walks to the nearest obstacle seen that pays
    /// them and stands again by now.
    /// For the hero's health, it goes only for what the levels of Health and Regeneration lack.
    Async<> Grind(Price wanted = {}, bool isForAnUpgrade = false, bool isForHealth = false);
    /// Where a walk goes: an obstacle's or an island's path, the place, and how near it ends.
    struct Errand {
        std::string name;
        Vec3 goal{0};
        float within = 0;
    };
    /// To the nearest obstacle seen that stands now and pays a material of the next levels that the bag lacks and that
    /// neither the task's island nor the hero's own pays; while none seen pays it, to the nearest island of a done task
    /// on the hero's floor not stood on yet. None if neither.
    std::optional<Errand> MaterialWalk(const Price& missing, const std::string& tasksIsland) const;
    /// Whether an obstacle that pays what `missing` lacks stands on the island the hero stands on.
    bool IsMaterialDueHere(const Price& missing) const;
    /// Whether grinding may take on the enemy: no boss, none guarded or locked, none of the other side of the shore,
    /// none that the hero could not walk to lately.
    bool MayGrindOn(const Enemy& enemy);
    /// An obstacle that falls in a few of the hero's blows, and drops no gear.
    static bool IsBreakable(const Enemy& obstacle);
    /// Walks up to the enemy, which the hero then fights by itself.
    Async<> Attack(const Enemy& enemy);
    /// Breaks an obstacle that stands near the hero on the way to the task. False if none.
    Async<bool> BreakObstacleOnTheWay();
    /// Places the building that a task of the plot asks for, or runs its farm's deal. False for another task.
    Async<bool> Settle();
    Async<bool> PayAge();
    Async<bool> Learn(const LearnResearchTaskObjective& lesson);
    /// Buys the blessing that a task names in the religion's window. False for another task.
    Async<bool> Pray();
    Async<> PlaceOnPlot();
    Async<> RunDeal();
    /// The hero mode's tasks that a window does: a hatch, a breed, an elementie in the team, a glove or ring worn,
    /// the roadmap's reward, an elemental upgrade, a brew or a spin. False for another task, or while such a step rests
    /// after it brought nothing.
    Async<bool> Tend();
    /// Opens a window by its button on the display, unless what shows it open is already there, closing another
    /// first; an empty note is not written to the log.
    Async<> OpenByButton(std::string shown, std::string button, std::string note);
    Async<> Hatch();
    Async<> Breed();
    Async<> EquipElementie();
    Async<> EquipGear();
    /// The hero's inventory, opened on the tab that shows the card.
    Async<> OpenHeroInventory(std::string tab, std::string card);
    Async<> GatherOnTheRoadmap(bool isUpgrade);
    Async<> Brew();
    /// A spin of the exchanger's first roulette, paid with tickets.
    Async<> Spin();
    /// Restores the control panel that stands before the one the task asks for: calls and beats its guard, collects,
    /// pays the repair and finishes it, each in its window. False for another task.
    Async<bool> WorkThePanel();
    /// Steps onto a spot's pad afresh, which opens its window; whether it is open.
    Async<bool> VisitPad(const SceneObject& spot, std::string window);
    /// Walks there with the joystick, taking the squire's offer that shows on the way once he serves.
    Async<> Walk(Vec3 place, float within);
    /// Steps from a spot's pad onto the open ground before it, once its window is closed.
    Async<> StepOffThePad(const SceneObject& spot);
    /// Walks to a built mine whose storage it has not emptied for a while, and collects it in the mine's window.
    /// False if no mine is due.
    Async<bool> EmptyMine();
    /// Passing the hero mode's coin mine once a rank of it is paid by the Gold beyond what the next spot asks, or once
    /// its store has had the time to fill half: collects it and raises its income and capacity, the lower first, while
    /// that Gold pays them. False if it is not due.
    Async<bool> TendCoinMine();
    /// In an age mine's window from the Iron Age on: raises its two ranks while the bag pays them beside what it keeps,
    /// and its level.
    Async<> GrowMine(Price kept);
    /// After the Iron Age, walks to the research altar once some research that its age has opened is paid for by the
    /// bag, as its badge shows, and buys levels there while the bag pays them, in the table's order. False if none is
    /// due.
    Async<bool> ResearchAtTheAltar();
    /// What the altar leaves in the bag: the next mine level's price, and the next age's while the chain asks for it.
    Price Kept() const;
    /// The next age's price, from the age's lord on and while the chain asks for it; nothing before.
    Price AgePriceKept() const;
    /// Comes round the rich obstacles of the age mode that it has passed, each as it stands again, wherever its
    /// island is: a player who knows his veins goes back for them between tasks. False if none is due.
    Async<bool> ComeRound();
    /// Remembers the rich obstacles that stand on the islands now loaded, and when each stands again.
    void LearnObstacles();
    /// Walks to the strongest group of ordinary enemies of the age mode's later ages that the hero has seen and
    /// beats safely, as a player goes where his fights pay most once nothing near is worth a blow. False if there is
    /// none, or the hero stands there already.
    Async<bool> WalkToFarm();
    /// Whether a place lies near a spawner of those ages, or an emblem boss, that killed the hero twice, or within an
    /// altar's room of an emblem boss among the first floor's groups that killed him once, which a player keeps away
    /// from until he is stronger: his fights, and his task's goal unless only his fights keep off it.
    bool IsNearDanger(Vec3 place, bool isTask = false) const;
    /// Whether the straight way there passes near a danger, on the later ages' road.
    bool IsWayNearABoss(Vec3 goal) const;
    /// The nearest spring, where a resting hero heals in seconds; none if none is near.
    std::optional<Vec3> NearestSpring();
    /// Remembers where the springs of the islands now loaded stand.
    void NoteSprings();
    /// The nearest place on ground the hero has walked that no group of ordinary enemies nor live unit reaches, where
    /// he is if he stands in one; none if there is none within a walk.
    std::optional<Vec3> CalmPlace() const;
    /// On the hero mode's second floor, steps back to such a place to heal, as a player does where nothing chases;
    /// elsewhere, or there, waits.
    Async<> RestApart();
    /// The hero's attack times his health, which a danger waits for to grow by a quarter.
    static double Might();
    /// The hero's blow as a player reckons it.
    static double Blow();
    /// Taps the squire's offer while it shows. False if it does not.
    Async<bool> TakeSquiresPay();
    /// Stands at a keeper whose quest counts the current task's foes before it fights them, as the quest counts only
    /// once started; pays a keeper whose goods the bag holds, and the great keeper once its gems are in. False if
    /// nothing is due.
    Async<bool> SeeTheKeepers();
    /// Stands on a control panel's pad and taps one of its window's buttons; false when the window did not open.
    Async<bool> TapAtThePanel(Ref<ControlPanelBuilding> panel, std::string what, std::string button);
    /// Pays a toll that stands on a loaded island near the hero. False if none.
    Async<bool> PayToll();
    /// Between fights of the hero mode, as the game's windows show them: wears the glove that hits hardest, levels
    /// the worn gear with its coins and the team's elementies with Gold when their cards wear a badge. False if there
    /// was nothing to do.
    Async<bool> Strengthen();
    Async<> WearAndLevelGear();
    /// Buys at a built goblins' market the best glove that one tab's own doubloons pay for, when it is rarer than
    /// every glove the hero owns. False if there is none to buy.
    Async<bool> ShopAtTheMarket();
    Async<> LevelTeam();

    void Note(std::string line);
    /// Puts a fall down to the spawner whose unit dealt the emptying hit, or else the foe faced or last seen.
    void NoteDeath(Ref<EnemySpawner> spawner);
    void NoteSinking(Ref<EnemySpawner> spawner);
    /// The hero's attack times his health.
    static double HeroStrength();
    /// The spawner whose enemies the current task sends the hero against, if any.
    static Ref<EnemySpawner> TaskFoes();
    static bool IsTaskFoe(const EnemySpawner& spawner);
    /// After the Iron Age, whether the enemies a task sends the hero against hit or stand too long for him as he is.
    bool AreTaskFoesTooStrong();
    /// Whether a hit, after the hero's defence, takes at most that share of his health.
    static bool IsSafe(double hit, double share);
    /// Whether a purchase since the last fall counts as an upgrade, after which the road tries its task again.
    bool IsStrongerThanAtTheFall() const;
    /// A level of the worn gear or of the team ends the deaths' count, as a stat level does.
    void CountGearAsUpgrade();
    /// Remembers the price left on each spot loaded, for when its island is away.
    void NoteSpots();
    /// Counts each fall of the hero on foot and of the boat as it happens, also in the middle of a walk.
    void WatchDeaths();
    /// Takes a picture of each window once it has come to rest the first time it opens.
    void WatchWindows();
    void FollowTask();

    std::vector<std::string> journal;
    Figures figures;
    std::string currentTask;
    /// The price of the current task's building, once its window showed that the bag cannot pay it.
    std::optional<Price> buildingPrice;
    /// The spawner of the last foe near the hero, which a death is put down to.
    Ref<EnemySpawner> lastFoe;
    double currentTaskStart = 0;
    double lastShopping = -1e9;
    double lastWearing = -1e9;
    double lastArmsTending = -1e9;
    double lastPadVisit = -1e9;
    double lastStrengthening = -1e9;
    /// The spots seen, by path: where each stands, and what it still asks.
    struct SeenSpot {
        Vec3 position{0};
        KorvCurrencies currency = KorvCurrencies::Gold;
        double remainder = 0;
    };
    std::map<std::string, SeenSpot> seenSpots;
    /// Where the goblins come out, by their spawner's path, as seen while their island was near.
    std::map<std::string, Vec3> seenGoblins;
    /// The islands of the tasks walked to in search of a goblin not seen yet.
    std::set<std::string> searchedForGoblins;
    /// The islands of the tasks walked to in search of a material that no obstacle seen pays.
    std::set<std::string> searchedForMaterials;
    double lastSpotsLook = -1e9;
    static constexpr double spotsLookInterval = 5;
    double lastMarketVisit = -1e9;
    double lastTollVisit = -1e9;
    /// When the field's deal ends, as its timer last showed.
    double dealEnd = -1e9;
    /// A rich obstacle that the round comes back to, by its spawner's path: where it stands, when it stands again,
    /// and until when the round leaves it alone after it could not be broken.
    struct RoundObstacle {
        Vec3 position{};
        double respawn = 0, due = 0, restUntil = 0;
        /// Broken once, so that the squire pays it from then on.
        bool isCleared = false;
        /// A cache of arms, whose items the squire does not pay.
        bool isArms = false;
    };
    std::map<std::string, RoundObstacle> roundObstacles;
    /// The rich obstacles seen cleared, which the squire pays for wherever they stand: how often each stands again,
    /// by its spawner's path.
    std::map<std::string, double> squiredRespawns;
    /// The rich obstacle that the round walks to now; empty between its walks.
    std::string roundWalk;
    /// The second floor's obstacles seen, which pay the materials of the stats' later levels, by their spawner's path:
    /// where each stands, what it pays, when it stands again, and until when it is left alone after a walk failed.
    struct MaterialObstacle {
        Vec3 position{};
        Price reward;
        double respawn = 0, due = 0, restUntil = 0;
    };
    std::map<std::string, MaterialObstacle> materialObstacles;
    /// The obstacle that a walk for materials goes to now; empty between its walks.
    std::string materialWalk;
    /// The islands that the hero has stood on, by their ids, and those that the player walked before.
    std::set<std::string> visitedIslands, walkedIslands;
    bool HasWalked(const std::string& island) const {
        return visitedIslands.contains(island) || walkedIslands.contains(island);
    }
    double lastLearning = -1e9;
    double lastResearch = -1e9;
    Subscription roundKills;
    bool isWatchingRound = false;
    /// A group of ordinary enemies that stand again soon, by its spawner's path: where, a unit's health and hit, and
    /// how long a unit takes to stand again.
    struct FarmGroup {
        Vec3 position{};
        double health = 0, hit = 0;
        int units = 1;
        double respawn = 0;
        /// Of the minutes before the Iron Age, which the hero who came out of the portal fights while in it.
        bool isOfTheArrival = false;
    };
    std::map<std::string, FarmGroup> farms;
    /// The sea's groups of the later ages, which the boat farms for Wood, and the one of the trip under way.
    std::map<std::string, FarmGroup> seaFarms;
    std::string seaGoal;
    double seaTripEnd = -1e9, nextSeaTrip = -1e9;
    bool isTripAfloat = false;
    /// A unit's health and hit of each spawner seen, by path, for when its island is away, and whether it is a boss.
    struct SeenStrength {
        double health = 0, hit = 0;
        bool isBoss = false;
    };
    std::map<std::string, SeenStrength> strengths;
    /// The springs seen in the scene, by path, where each stands.
    std::map<std::string, Vec3> springs;
    std::string springsScene;
    /// Whether the hero waits between fights for his health to come back.
    bool isResting = false, isRestingForBoss = false;
    /// The strongest of them that the hero beats safely and does not rest from, with its path; none if there is none.
    const FarmGroup* BestFarm(std::string* name = nullptr);
    /// The spawners that killed the hero, by path: where they stand, the hero's might when one last did, and how often.
    struct Danger {
        Vec3 position{};
        double might = 0;
        int deaths = 0;
        bool isOnlyForFights = false;
        bool isAltarAmongGroups = false;
    };
    std::map<std::string, Danger> dangers;
    /// When the storage of each mine was last emptied, by its currency.
    std::map<Currency, double> mineEmptied;
    /// What each mine's window offered next when last seen, a rank or its level, empty at its top: one that the bag
    /// does not pay is left until it has nearly filled.
    std::map<Currency, Price> mineNextStep;
    double mineRoundUntil = -1e9;
    /// Whether the walk to a mine goes on from where the last one stopped short.
    bool isWalkingOnToAMine = false;
    double lastCoinMineVisit = -1e9, coinMineEmptied = -1e9;
    /// The price of a mine's next level, offered in its window once both ranks are at the top, that the bag did not
    /// pay there: research keeps it back.
    Price mineLevelSaved;
    /// Spawners whose enemies the hero could not walk to, by path, and until when grinding leaves them alone.
    std::map<std::string, double> unreachableUntil;
    double lastHeartbeat = 0;
    int idleTurns = 0;
    int screenshots = 0;
    int deathsSinceUpgrade = 0;
    double strengthAtTheFall = 0;
    std::set<std::string> fellingBosses;
    /// The tries of a window's step on the current task that changed nothing, and until when it rests then.
    int fruitlessTries = 0;
    double tendingPause = -1e9;
    double lastTending = -1e9;
    double tendingProgress = -1;
    /// The forms whose falls are counted, and the subscriptions that count them.
    Ref<PlayerController> watchedOnFoot, watchedBoat;
    Subscription onFootDeaths, boatDeaths, onFootHits, boatHits;
    /// The spawner of the unit whose hit emptied the hero's health, until he falls.
    Ref<EnemySpawner> felledBy;
    std::vector<Subscription> windowOpenings;
    Ref<WindowsController> watchedWindows;
    std::set<std::string> windowsTaken;
    /// False once the bot is gone, for a picture that is due later.
    std::shared_ptr<bool> isAlive = std::make_shared<bool>(true);
};
