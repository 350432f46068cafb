// The briefing title and story of every level, as the player reads them.
#include "levels/LevelTexts.h"

#include <array>
#include <cstddef>
#include <span>

namespace hr {
namespace {

// A level that repeats another one carries that row's texts; `level` counts from 1.
template <std::size_t N>
constexpr LevelText sameAs(const std::array<LevelText, N>& mode, int level) {
    // Returns the row by value, which copies two string views and not the characters, so both rows
    // point at the same literals. The tables are constexpr, so the index is evaluated during
    // compilation: sameAs(kMode1, 42) reads index 41, while level 0 or a level past the last row
    // is an out-of-range read that stops the build.
    return mode[level - 1];
}

// Rows stay one per line so a text can be found by searching for it; three stories end in a
// space on purpose.
// clang-format off

constexpr auto kMode1 = std::to_array<LevelText>({
    /* 1 */ {"Welcome on board Trucker!", "Hello and welcome on board Trucker, Go to the Warehouse and choose your favourite job."},
    /* 2 */ {"Attach Trailer!", "Now attach the Trailer and go to Petroleum Reservoir for crude oil fill up."},
    /* 3 */ {"Drive to the Oil Refinery!", "Crude oil is filled up. Now drive the trailer to the Oil Refinery for refining process."},
    /* 4 */ {"Park the Trailer", "Now go to the warehouse and Park the trailer."},
    /* 5 */ {"Fuel is Required", "Receive a call from the Fuel station, urgently fuel is required, Drive the trailer to the Refinery."},
    /* 6 */ {"Supply the Fuel!", "Trailer is filled, now go and supply the fuel to the Fuel Station. Drive the trailer carefully without spilling fuel."},
    /* 7 */ {"Park The Trailer!", "Meticulous! Job done successfully. Now drive to the ware house. "},
    /* 8 */ {"Go to the Oil Refinery!", "Fuel is required to the Construction area, Fill the trailer from Refinery. "},
    /* 9 */ {"Drive to the Construction Site", "Drive the Fuel trailer to the construction site and supply the fuel to the heavy equipments."},
    /* 10 */ {"Drive to the Oil Refinery!", "Welldone job completed. A call receive from the ECO Gas station urgently fuel supply needed. Drive to the oil Refinery for fuel fillup."},
    /* 11 */ {"Transport the fuel!", "Fuel filled up now go for the fuel supply to the ECO Gas Station."},
    /* 12 */ {"Park the Trailer!", "Good Job Trucker, Now park the trailer to the warehouse"},
    /* 13 */ {"Drive to the Oil Reservoir!", "Receive a call from Refinery crude oil is needed, Drive the trailer to the Petroleum Reservoir."},
    /* 14 */ {"Supply to the Refinery!", "Crude oil is filled up now drive the trailer and supply to the Refinery"},
    /* 15 */ {"Go to the Manufacturing Plant!", "Welldone job completed, Oil is required at Manufacturing Plant, go and supply them"},
    /* 16 */ {"Park the Trailer!", "Good Job Trucker, Now go to the warehouse and park the trailer and find next job"},
    /* 17 */ {"Go to the Oil Refinery!", "Fuel is required at the Trucker's Heaven go to refinery and fill up the tank"},
    /* 18 */ {"Supply the Fuel!", "Now supply the fuel to the Trucker's Heaven"},
    /* 19 */ {"Park the Trailer!", "Welldone Trucker you're doing great now go to the City Rest Area"},
    /* 20 */ {"Drive to the Refinery!", "Urgently Fuel requires at the Air Port now go to the Oil Refinery and fill the trailer"},
    /* 21 */ {"Drive to the Airport!", "Trailers filled up! Drive to the City Air Port and transport the fuel carefully"},
    /* 22 */ {"Fill Crude Oil!", "A call from manufacturing plant crude oil is needed. Go to the Petroleum Reservoir and fill up the trailer."},
    /* 23 */ {"Transport the Crude Oil!", "Trailer is filled up now transport the crude oil to the manufacturing plant"},
    /* 24 */ {"Fill up the diesel fuel!", "Hey Trucker Diesel Fuel is needed in the Horizon Gas Station, Go to the oil refinery and fill up the diesel fuel."},
    /* 25 */ {"Supply the Fuel!", "Diesel Fuel is filled up. Drive to the Horizon Gas Station."},
    /* 26 */ {"Fill up synthetic oil!", "Hey Trucker! Go to manufacturing plant and fill the tanker with sythetic oil"},
    /* 27 */ {"Drive to the construction site!", "Supply the synthetic oil to the construction site."},
    /* 28 */ {"Drive to the Refinery!", "Fuel is required at ship. fill up the fuel from refinery."},
    /* 29 */ {"Supply the fuel!", "Go and supply the fuel to the ship"},
    /* 30 */ {"Go to the Oil Reservoir!", "Crude oil is required at manufacturing plant go to the Oil Reservoir and fill up the tank"},
    /* 31 */ {"Drive to the manufacturing plant!", "Good Job Trucker, Now now supply the crude oil to the manufacturing plant."},
    /* 32 */ {"Go to the ECO Gas Station!", "Hello trucker it's an emergency at plant, now go to the eco gas station and fill up the fuel"},
    /* 33 */ {"Supply the Fuel!", "Oil is filled up. Go and supply to the manufacturing plant."},
    /* 34 */ {"Drive to the Petroleum Reservoir!", "An urgent contract call received from the City Refinery Crude oil is needed, now go to the Petroleum Reservoir and fill up the crude oil."},
    /* 35 */ {"Transport the crude oil!", "Good Job. Now transport the crude oil to the City Oil Refinery"},
    /* 36 */ {"Park the Trailer!", "Welldone Trucker! Park the trailer to the City Rest Area"},
    /* 37 */ {"Drive to the Trucker's Heaven!", "Go to the Trucker's Heaven for the new contract."},
    /* 38 */ {"Go to the City Oil Refinery!", "Diesel Fuel is required at Trucker's Heaven, Go to the City Refinery"},
    /* 39 */ {"Supply the Fuel!", "Now supply the Diesel Fuel to the Trucker's Heaven"},
    /* 40 */ {"Drive to the Oil Refinery!", "Welldone job completed, Now go to the Oil Refinery for the new contract"},
    /* 41 */ {"Crude oil is needed!", "First transport the Crude Oil, go and fillup the crude oil from the Oil Reservoir"},
    /* 42 */ {"Supply the Oil!", "Crude oil is filled up go and supply to the oil refinery."},
    /* 43 */ {"Drive to the ECO Gas Station!", "A call receive from the ECO Gas Station Kerosene Oil is needed go and supply them"},
    /* 44 */ {"Go to the Construction Site!", "Hey Trucker! go to the construction site to sign the new contract"},
    /* 45 */ {"Drive to the Horizon Gas Station!", "Diesel fuel is required here, go to the Horizon Fuel station and fill the fuel tank"},
    /* 46 */ {"Transport the fuel!", "Diesel fuel is filled up, now transport the fuel to the construction site for the heavy machinery"},
});

// The row count comes from the initialiser list, and a row's place in it is its level; the numbers
// in the margin are labels that nothing checks. Levels 21 and 22 borrow from kMode1, so this table
// has to stand below it. It also lends rows itself: level 4 is read by mode 5 and level 7 by mode
// 6. Inserting a row above those would shift what they borrow, and the references would still
// compile.
constexpr auto kMode2 = std::to_array<LevelText>({
    /* 1 */ {"Go to the manufacturing plant!", "A call receive from the manufacturing plant for the contract go and contract the sign"},
    /* 2 */ {"Fillup the Hydrogen (H)!", "Contract is signed, now transport the Hydrogen from the Depleted Reservoirs"},
    /* 3 */ {"Transport the Hydrogen!", "Hydrogen is filled up, supply to the manufacturing plant according to signed contract."},
    /* 4 */ {"Drive to the Trucker's Heaven!", "Meticulous! Job done successfully, now drive to the Trucker's Heaven to sign the new contract."},
    /* 5 */ {"Go to the City Salt Cavern Storage!", "Congrats! Contract is signed now go to the City Salt Cavern Storage and fill up the Phosphine."},
    /* 6 */ {"Transport the Phosphine!", "Phosphine is filled up, transport this to the Trucker's Heaven."},
    /* 7 */ {"Go to the Air Port!", "A new contract is here, now go to the Air Port and start a new deal."},
    /* 8 */ {"Go to the Oxygen Storage Station!", "Oxygen (O) is required urgently, Go to the Oxygen Storage Station and fill up the Oxygen in tank."},
    /* 9 */ {"Transport the Oxygen (O)!", "Oxygen is filled up now transport the Oxygen to the Air Port according to the deal."},
    /* 10 */ {"Park the Tanker!", "Meticulous! Job done successfully, Now drive to the City Rest Area and wait for the new contracts."},
    /* 11 */ {"Drive to the Depleted Reservoirs!", "A new contract call is received go to the Depleted Reservoirs."},
    /* 12 */ {"Drive to City Salt Cavern Storage!", "Nitrogen is needed urgently at the Depleted Reservoirs, Drive to City Salt Cavern Storage."},
    /* 13 */ {"Go to Depleted Reservoirs!", "Nitrogen is filled up tranpsort to the Depleted Reservoirs."},
    /* 14 */ {"Park the Trailer!", "Meticulous! Contract completed successfully, now drive to the City Rest Area and Park the Tanker."},
    /* 15 */ {"Drive to the Trucker's Heaven!", "Welldone Trucker! go to truckers heaven for the new job."},
    /* 16 */ {"Go to the Salt Cavern Storage!", "CNG is required here, Go to the Salt Cavern Storage.."},
    /* 17 */ {"Deliver the CNG!", "CNG is filled up. Deliver to the Trucker's Heaven."},
    /* 18 */ {"Drive to the Eco Gas Station!", "Hey Trucker! Drive to the Eco Gas Station and fill up the LPG."},
    /* 19 */ {"Drive to the Oil Refinery!", "LPG is filled up now transport to the Horizon Gas satation."},
    /* 20 */ {"WellDone Job Completed!", "Welldone job completed successfully, Now Go and Park the Truck to the Warehouse"},
    /* 21 */ sameAs(kMode1, 42),
    /* 22 */ sameAs(kMode1, 43),
});

// Every row here has its own text and no other table borrows from this one, so rewording a story
// changes mode 3 alone. That does not hold for kMode1 and kMode2, whose rows reappear in other
// modes. Level 1 is one of the stories that end in a space; the other two are levels 7 and 8 of
// mode 1.
constexpr auto kMode3 = std::to_array<LevelText>({
    /* 1 */ {"Drive to Forest!", "Hey Trucker! Welcome to cargo delivery job. Drive the Truck to forest and load the tree logs. "},
    /* 2 */ {"Deliver the Tree Logs!", "Tree Logs are loaded, now deliver the logs to the Construction Site."},
    /* 3 */ {"Drive to Cement Factory!", "Good job trucker, cement is required at construction site go and pickup the cement from the Cement Factory."},
    /* 4 */ {"Deliver the Cement!", "Cement bags are picked up in trailer now deliver the cement to to the Construction Site."},
    /* 5 */ {"Drive to the Horizon Gas Station!", "An urgent contract call recevied from the Horizon gas station, drive to the Horizon Gas Station to sign the contract."},
    /* 6 */ {"Go to the ware house!", "Oil Barrles are required at the Fuel station, go to the ware house and pick the barrels."},
    /* 7 */ {"Deliver the Barrels!", "Barrels are picked up in the trailer, now deliver the barrels to the Horizon Gas Station."},
    /* 8 */ {"Go to the Dockyard!", "A new contract call received from City Car Transporter, go to the Dockyard and load the Cars on the Trailer"},
    /* 9 */ {"Deliver the Cars!", "Cars are loaded, now deliver the cars to the City Car Transporter."},
    /* 10 */ {"Drive to the City Rest Area!", "Hey Trucker your new job is to deliver the car to the City Rest Are owner. Now drive to the City Rest Area."},
    /* 11 */ {"Drive to the City Gas Station!", "Welldone car transportation job completed succesfully. Drive to the City Gas Station for the new contract."},
    /* 12 */ {"Go to the City Car Transporter!", "Vehicle batteries are required at the Gas Station workshop. Go to the City Car Transporter and load the batteries in trailer."},
    /* 13 */ {"Deliver the Batteries!", "Batteries are loaded in trailer now deliver the batteries to the City Gas Station workshop."},
    /* 14 */ {"Go to the Forest!", "A new contract is here, go to the forest and load the wooden pallets on the trailer."},
    /* 15 */ {"Deliver the Wooden Pallets!", "Wooden pallets are loaded on the trailer now deliver the wooden pallets to the warehouse."},
    /* 16 */ {"Drive to the Paper Mil!", "A contract call from the Paper Mil is received go and sign the contract."},
    /* 17 */ {"Drive to the Forest!", "Wood pulp is needed in the mil. Go to the forest and load the wood pulp on the trailer."},
    /* 18 */ {"Deliver the Wood Pulp!", "Wood pulp is loaded on the trailer now deliver the pulp to the Paper Mil."},
    /* 19 */ {"Go to The Sand Area!", "Sand is required at the Construction Site, go to the Sand Area and load the sand bags on the trailer."},
    /* 20 */ {"Deliver the Sand Bags!", "Sand bags are loaded now deliver the sand bags to the construction area."},
});

// Mode 4 replays mode 1 from level 26 on.
constexpr auto kMode4 = std::to_array<LevelText>({
    /* 1 */ sameAs(kMode1, 26),
    /* 2 */ sameAs(kMode1, 27),
    /* 3 */ sameAs(kMode1, 28),
    /* 4 */ sameAs(kMode1, 29),
    /* 5 */ sameAs(kMode1, 30),
    /* 6 */ sameAs(kMode1, 31),
    /* 7 */ sameAs(kMode1, 32),
    /* 8 */ sameAs(kMode1, 33),
    /* 9 */ sameAs(kMode1, 34),
    /* 10 */ sameAs(kMode1, 35),
    /* 11 */ sameAs(kMode1, 36),
    /* 12 */ sameAs(kMode1, 37),
    /* 13 */ sameAs(kMode1, 38),
    /* 14 */ sameAs(kMode1, 39),
    /* 15 */ sameAs(kMode1, 40),
    /* 16 */ sameAs(kMode1, 41),
    /* 17 */ sameAs(kMode1, 42),
    /* 18 */ sameAs(kMode1, 43),
    /* 19 */ sameAs(kMode1, 44),
    /* 20 */ sameAs(kMode1, 45),
    /* 21 */ sameAs(kMode1, 46),
});

// Draws on both kMode1 and kMode2, so it must follow them. Levels 1 to 3 are the same kMode1 rows
// that close mode 4 as levels 19 to 21, so an edit to kMode1 level 44 shows up in three places.
// Level 4 looks like kMode2 level 1 but its story says "new contract", which is why it is written
// out and not borrowed.
constexpr auto kMode5 = std::to_array<LevelText>({
    /* 1 */ sameAs(kMode1, 44),
    /* 2 */ sameAs(kMode1, 45),
    /* 3 */ sameAs(kMode1, 46),
    /* 4 */ {"Go to the manufacturing plant!", "A call receive from the manufacturing plant for the new contract go and contract the sign"},
    /* 5 */ {"Fillup the heating oil!", "Contract is signed, now transport the heating oil from the Oil Refinery"},
    /* 6 */ {"Transport the heating oil!", "Heating oil is filled up, supply to the manufacturing plant according to signed contract."},
    /* 7 */ sameAs(kMode2, 4),
    /* 8 */ {"Go to the city oil refinery!", "Congrats! Contract is signed now go to the city oil refinery and fill up the Gasoline."},
    /* 9 */ {"Transport the Gasoline!", "Gasoline is filled up, transport this to the Trucker's Heaven."},
});

// A borrowed row brings title and story together, so a level that differs in just one of them
// needs its own row. Level 4 has the story of kMode2 level 10 under the title "Park the Trailer!"
// where that one says "Park the Tanker!", and level 8 differs from kMode2 level 14 in the last
// word of its story. Level 1 matches in both parts and can be borrowed.
constexpr auto kMode6 = std::to_array<LevelText>({
    /* 1 */ sameAs(kMode2, 7),
    /* 2 */ {"Go to the Oil Refinery!", "Jet Fuel is required urgently, Go to the Oil Refinery and fill up the Jet fuel in tank."},
    /* 3 */ {"Transport the jet fuel!", "Jet Fuel is filled up now transport the fuel to the Air Port according to the deal."},
    /* 4 */ {"Park the Trailer!", "Meticulous! Job done successfully, Now drive to the City Rest Area and wait for the new contracts."},
    /* 5 */ {"Drive to the City Oil Refinery!", "A new contract call is received go to the City Oil Refinery."},
    /* 6 */ {"Drive to Oil Reservoir!", "Crude is needed urgently at the Refinery, Drive to Oil Reservoir point."},
    /* 7 */ {"Go to City Oil Refinery!", "Oil is filled up tranpsort to the City Oil Refinery."},
    /* 8 */ {"Park the Trailer!", "Meticulous! Contract completed successfully, now drive to the City Rest Area and Park the Trailer."},
});

// clang-format on

static_assert(static_cast<int>(kMode1.size()) == levelCount(1));
// The table's size is counted from its rows, while levelCount(2) is a number kept by hand in the
// header, here 22. The build fails when the two drift apart, so adding or removing a level means
// changing both. The cast to int keeps the comparison from mixing signed and unsigned values.
static_assert(static_cast<int>(kMode2.size()) == levelCount(2));
// This agreement is what lets levelText check a level against levelCount alone, without asking the
// table for its size. With a count of 21 over these 20 rows, level 21 would pass that check and
// read past the end.
static_assert(static_cast<int>(kMode3.size()) == levelCount(3));
// Levels 26 to 46 of mode 1 make 46 - 26 + 1 = 21 rows. They are listed one by one, so a 47th
// level added to mode 1 would not appear in mode 4, and this check would still pass.
static_assert(static_cast<int>(kMode4.size()) == levelCount(4));
// Just the number of rows is compared. Two rows swapped by mistake still give 9 and compile, so
// the order of the levels has to be checked by reading it.
static_assert(static_cast<int>(kMode5.size()) == levelCount(5));
// Each mode has its own check, written by hand. A seventh mode would need a table, a check like
// this one, a count in the header and an entry in kModes. If kModeCount alone were raised to 7,
// the missing count would be filled with 0 and the missing entry with an empty span, so levelText
// would find no levels in that mode.
static_assert(static_cast<int>(kMode6.size()) == levelCount(6));

// The six tables have different lengths and therefore mostly different types, so spans give them
// one element type that can be indexed by mode. A span holds a pointer and a length and owns
// nothing; the tables behind it have static storage and last for the whole run. The order must
// follow the mode numbers, and the compiler does not check it. With kMode5 and kMode6 exchanged,
// level 9 of mode 5 would pass the range check and then read beyond the 8 rows of kMode6.
constexpr std::array<std::span<const LevelText>, kModeCount> kModes{kMode1, kMode2, kMode3,
                                                                    kMode4, kMode5, kMode6};

} // namespace

// The pointer leads into a constant table that lives as long as the program, so the caller may
// keep it and must not free it. Test it for null before use. A repeated level has a row of its
// own, so mode 2 level 21 and mode 1 level 42 give different addresses with equal texts; compare
// the texts, not the pointers, to tell whether two levels share a briefing.
const LevelText* levelText(int mode, int level) {
    // One test covers both arguments, because levelCount gives 0 for an unknown mode and any level
    // from 1 up is greater than that. Mode 7 level 1 fails as 1 > 0; in mode 2, level 22 passes
    // and level 23 fails. It has to come before the lookup, since neither index below is checked
    // there.
    if (level < 1 || level > levelCount(mode)) return nullptr;
    // Both numbers count from 1 and the arrays from 0, hence the two subtractions, which cannot go
    // below zero after the test above. Mode 4 level 17 becomes kModes[3][16], the row copied from
    // kMode1 level 42, titled "Supply the Oil!".
    return &kModes[mode - 1][level - 1];
}

} // namespace hr
