#include "game/core/table_loader.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/component.h"  // game_state.h's object references need the complete type
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/core/game_rules.h"
#include "game/core/game_state.h"

namespace game {

namespace {

using Json = nlohmann::json;

// ---- Fields of a record ---------------------------------------------------------------------

// Where a value sits, for the messages.
struct Place {
  std::string_view resource;
  size_t element;
  const char* field;
};

int ReadInt(const Place& at, const Json& value);
std::string ReadString(const Place& at, const Json& value);
std::vector<std::string> ReadStringList(const Place& at, const Json& value);

template <class T>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Record = C;
  using Type = T;
};

// Reads a value into the member M by the member's type (int, text or list of texts).
template <auto M>
void Assign(typename MemberOf<decltype(M)>::Record& record, const Place& at, const Json& value) {
  using T = typename MemberOf<decltype(M)>::Type;
  if constexpr (std::is_same_v<T, int>) record.*M = ReadInt(at, value);
  if constexpr (std::is_same_v<T, std::string>) record.*M = ReadString(at, value);
  if constexpr (std::is_same_v<T, std::vector<std::string>>) record.*M = ReadStringList(at, value);
}

// What the member M holds when its key is absent, in words.
template <auto M>
constexpr const char* DefaultText() {
  using T = typename MemberOf<decltype(M)>::Type;
  if constexpr (std::is_same_v<T, int>) return "0";
  if constexpr (std::is_same_v<T, std::string>) return "an empty text";
  return "an empty list";
}

// Writes the member M under `name`: the text form a table is read back from.
template <auto M>
void Write(const typename MemberOf<decltype(M)>::Record& record, const char* name, nlohmann::ordered_json& row) {
  row[name] = record.*M;
}

template <class R>
struct Field {
  const char* name;
  void (*assign)(R&, const Place&, const Json&);
  void (*write)(const R&, const char*, nlohmann::ordered_json&);
  // Set for a number that makes no sense below zero: what it is ("a price"), for the message.
  const char* neverNegative = nullptr;
  // What an absent key reads as, for the line that names a column left out.
  const char* absentReadsAs = "0";
};

// The key is the member's own name, so the two cannot drift apart.
#define TABLE_FIELD(R, member) \
  Field<R> { #member, &Assign < &R::member>, &Write < &R::member>, nullptr, DefaultText < &R::member>() }
// A price, a reward, an attack, hit points or a bonus: refused below zero (`what` says which).
#define TABLE_COUNT(R, member, what) \
  Field<R> { #member, &Assign < &R::member>, &Write < &R::member>, what, DefaultText < &R::member>() }

// ---- Reading -------------------------------------------------------------------------------

[[noreturn]] void Fail(std::string_view resource, const std::string& fault) {
  throw DataError(std::string(resource) + ": " + fault);
}

// A value as it reads in the table, cut short when long.
std::string Shown(const Json& value) { return engine::JsonExcerpt(value, 40); }

std::string Where(const Place& at) { return "element " + std::to_string(at.element) + ": field \"" + at.field + "\""; }

// The parser keeps the written form apart: 12 is an integer, 12.0 and 1.2e1 are floats.
int ReadInt(const Place& at, const Json& value) {
  if (value.is_number_integer()) {  // signed or unsigned 64-bit token
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) Fail(at.resource, Where(at) + " is " + Shown(value) + ", outside the 32-bit range");
    return static_cast<int>(value.get<int64_t>());
  }
  // Floats (1.5, 1.0, 1e3, integers too long for 64 bits) and every other type.
  Fail(at.resource, Where(at) + " is " + Shown(value) + ", not an integer");
}

std::string ReadString(const Place& at, const Json& value) {
  if (!value.is_string()) Fail(at.resource, Where(at) + " is " + Shown(value) + ", not a string");
  return value.get<std::string>();
}

// Monster numbers of a wave: "0" for an empty place, else the template number.
bool IsDecimalNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;  // nine digits always fit an int
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::vector<std::string> ReadStringList(const Place& at, const Json& value) {
  if (!value.is_array()) Fail(at.resource, Where(at) + " is " + Shown(value) + ", not a list of strings");
  std::vector<std::string> list;
  for (size_t i = 0; i < value.size(); ++i) {
    const Json& item = value[i];
    const std::string where = Where(at) + " item " + std::to_string(i);
    if (!item.is_string()) Fail(at.resource, where + " is " + Shown(item) + ", not a string");
    if (!IsDecimalNumber(item.get<std::string>()))
      Fail(at.resource, where + " is " + Shown(item) + ", not a decimal monster number");
    list.push_back(item.get<std::string>());
  }
  return list;
}

Json ReadArray(const engine::Resources& resources, std::string_view resource) {
  const std::optional<std::string> text = resources.LoadText(resource);
  if (!text) Fail(resource, "resource not found");
  // The shipped tables are a few kilobytes; one of hundreds of megabytes is a mistake, and
  // reading it into memory whole could end the game with no word of why.
  if (text->size() > kMaxTableBytes)
    Fail(resource, "the text is " + std::to_string(text->size()) + " bytes, more than a table may hold (" +
                       std::to_string(kMaxTableBytes) + ")");
  std::string error;
  std::optional<Json> parsed = engine::ReadJson(*text, error);
  if (!parsed) Fail(resource, error);
  Json document = std::move(*parsed);
  if (!document.is_array())
    Fail(resource,
         std::string("the top level is ") + (document.is_object() ? "an object" : "a single value") + ", not an array");
  if (document.size() > kMaxTableRows)
    Fail(resource, "the array has " + std::to_string(document.size()) + " rows, more than a table may hold (" +
                       std::to_string(kMaxTableRows) + ")");
  return document;
}

template <class R>
struct Table;

// Every element of the resource as a record, in array order. A column some elements leave
// out is named in one line of `log`, with how many.
template <class R>
std::vector<R> ReadRecords(const engine::Resources& resources, engine::Log* log) {
  constexpr const char* resource = Table<R>::kResource;
  const std::vector<Field<R>> fields = Table<R>::Fields();
  const Json array = ReadArray(resources, resource);
  std::vector<R> records;
  records.reserve(array.size());
  std::vector<size_t> absent(fields.size(), 0);
  for (size_t element = 0; element < array.size(); ++element) {
    const Json& object = array[element];
    if (!object.is_object())
      Fail(resource, "element " + std::to_string(element) + " is " + Shown(object) + ", not an object");
    R record;
    for (const auto& [key, value] : object.items()) {
      const Field<R>* field = nullptr;
      for (const Field<R>& f : fields)
        if (key == f.name) field = &f;
      if (!field)
        Fail(resource, "element " + std::to_string(element) + ": unknown field \"" + engine::Excerpt(key) + "\"");
      const Place at{resource, element, field->name};
      field->assign(record, at, value);
      if (field->neverNegative && value.is_number_integer() && value.template get<int64_t>() < 0)
        Fail(resource, Where(at) + " is " + Shown(value) + ", and " + field->neverNegative + " cannot be negative");
    }
    for (size_t f = 0; f < fields.size(); ++f)
      if (!object.contains(fields[f].name)) ++absent[f];
    records.push_back(std::move(record));
  }
  if (log)
    for (size_t f = 0; f < fields.size(); ++f)
      if (absent[f])
        log->Info(std::string(resource) + ": field \"" + fields[f].name + "\" is absent from " +
                  std::to_string(absent[f]) + " of " + std::to_string(records.size()) + " rows, which read it as " +
                  fields[f].absentReadsAs);
  return records;
}

// ---- What the game needs of the rows --------------------------------------------------------

// The game looks rows up by key without a fallback; `what` names the key ("hero level").
void RequireRows(std::string_view resource, size_t rows, int firstKey, int lastKey, const char* what) {
  const size_t needed = static_cast<size_t>(lastKey - firstKey + 1);
  if (rows >= needed) return;
  Fail(resource, "no row for " + std::string(what) + " " + std::to_string(firstKey + static_cast<int>(rows)) +
                     " (the game reads " + std::to_string(firstKey) + ".." + std::to_string(lastKey) +
                     "; the table has " + std::to_string(rows) + " rows)");
}

// A table the game walks whole must have a row to walk; `why` says what needs it.
void RequireOneRow(std::string_view resource, size_t rows, const char* why) {
  if (rows == 0) Fail(resource, std::string("no rows (") + why + ")");
}

// A key that must not repeat, fed element by element; `name` names it in the message.
class UniqueKey {
 public:
  UniqueKey(std::string_view resource, const char* name) : resource_(resource), name_(name) {}
  void Add(size_t element, int key) {
    const auto [at, added] = elementOf_.emplace(key, element);
    if (!added)
      Fail(resource_, "element " + std::to_string(element) + ": " + name_ + " " + std::to_string(key) +
                          " repeats element " + std::to_string(at->second));
  }

 private:
  std::string_view resource_;
  const char* name_;
  std::map<int, size_t> elementOf_;
};

template <class R>
std::map<int, R> ByPosition(const std::vector<R>& records, int firstKey) {
  std::map<int, R> map;
  for (size_t i = 0; i < records.size(); ++i) map.emplace(firstKey + static_cast<int>(i), records[i]);
  return map;
}

// ---- The seven tables ---------------------------------------------------------------------------
// One entry per record: its resource, its fields in declaration order, the map of UIManager it
// fills, what the game needs of its rows (Check) and how the rows are keyed (Keyed).

template <>
struct Table<HeroLevel> {
  static constexpr const char* kResource = "Json/gold";
  static auto& Map(UIManagerState& s) { return s.HeroLvelUpGold; }
  static std::vector<Field<HeroLevel>> Fields() {
    return {TABLE_FIELD(HeroLevel, heroLevel),
            TABLE_COUNT(HeroLevel, gold, "a price"),
            TABLE_FIELD(HeroLevel, swordsmen_v),
            TABLE_FIELD(HeroLevel, swordmen_s),
            TABLE_COUNT(HeroLevel, swordmen_atk, "an attack"),
            TABLE_FIELD(HeroLevel, mage_v),
            TABLE_FIELD(HeroLevel, mage_s),
            TABLE_COUNT(HeroLevel, mage_atk, "an attack"),
            TABLE_FIELD(HeroLevel, shoter_v),
            TABLE_FIELD(HeroLevel, shoter_s),
            TABLE_COUNT(HeroLevel, shoter_atk, "an attack"),
            TABLE_FIELD(HeroLevel, thieves_v),
            TABLE_FIELD(HeroLevel, thieves_s),
            TABLE_COUNT(HeroLevel, thieves_atk, "an attack"),
            TABLE_FIELD(HeroLevel, alchemist_v),
            TABLE_FIELD(HeroLevel, alchemist_s),
            TABLE_COUNT(HeroLevel, alchemist_atk, "an attack")};
  }
  static void Check(const std::vector<HeroLevel>& list) {
    RequireRows(kResource, list.size(), 1, rules::kTopLevel, "hero level");
  }
  static auto Keyed(const std::vector<HeroLevel>& list) { return ByPosition(list, 1); }
};

template <>
struct Table<SkillLevel> {
  static constexpr const char* kResource = "Json/needGold";
  static auto& Map(UIManagerState& s) { return s.SkilllevelUpGold; }
  static std::vector<Field<SkillLevel>> Fields() {
    return {TABLE_COUNT(SkillLevel, damage, "a price"),    TABLE_COUNT(SkillLevel, damageNum, "a bonus"),
            TABLE_COUNT(SkillLevel, PctDamage, "a price"), TABLE_COUNT(SkillLevel, PctDamageNum, "a bonus"),
            TABLE_COUNT(SkillLevel, crit, "a price"),      TABLE_COUNT(SkillLevel, critNum, "a bonus"),
            TABLE_COUNT(SkillLevel, PctCrit, "a price"),   TABLE_COUNT(SkillLevel, PctCritNum, "a bonus"),
            TABLE_COUNT(SkillLevel, skill, "a price"),     TABLE_COUNT(SkillLevel, skillNum, "a bonus")};
  }
  static void Check(const std::vector<SkillLevel>& list) {
    RequireRows(kResource, list.size(), 1, rules::kTopTalentLevel, "talent level");
  }
  static auto Keyed(const std::vector<SkillLevel>& list) { return ByPosition(list, 1); }
};

template <>
struct Table<BossHp> {
  static constexpr const char* kResource = "Json/BossHp";
  static auto& Map(UIManagerState& s) { return s.BossHpDic; }
  static std::vector<Field<BossHp>> Fields() {
    return {TABLE_FIELD(BossHp, bossLevel), TABLE_COUNT(BossHp, Hp, "hit points")};
  }
  static void Check(const std::vector<BossHp>& list) {
    UniqueKey stages(kResource, "bossLevel");
    for (size_t i = 0; i < list.size(); ++i) stages.Add(i, list[i].bossLevel);
    const std::map<int, int> byStage = Keyed(list);
    for (int stage = 1; stage <= rules::kLastTableStage; ++stage)
      if (!byStage.count(stage))
        Fail(kResource, "no row for stage " + std::to_string(stage) + " (the game reads 1.." +
                            std::to_string(rules::kLastTableStage) + ")");
  }
  // The hit points by stage, in any row order.
  static std::map<int, int> Keyed(const std::vector<BossHp>& list) {
    std::map<int, int> map;
    for (const BossHp& row : list) map[row.bossLevel] = row.Hp;
    return map;
  }
};

template <>
struct Table<Skill> {
  static constexpr const char* kResource = "Json/Skill";
  static auto& Map(UIManagerState& s) { return s.HeroSkill; }
  static std::vector<Field<Skill>> Fields() {
    return {TABLE_FIELD(Skill, ID),         TABLE_FIELD(Skill, oneSkill),  TABLE_FIELD(Skill, twoSkill),
            TABLE_FIELD(Skill, threeSkill), TABLE_FIELD(Skill, fourSkill), TABLE_FIELD(Skill, fiveSkill)};
  }
  static void Check(const std::vector<Skill>& list) { RequireRows(kResource, list.size(), 0, 4, "hero class"); }
  static auto Keyed(const std::vector<Skill>& list) { return ByPosition(list, 0); }
};

template <>
struct Table<mosterPos> {
  static constexpr const char* kResource = "Json/moster";
  static auto& Map(UIManagerState& s) { return s.mosterPosDic; }
  static std::vector<Field<mosterPos>> Fields() {
    return {TABLE_FIELD(mosterPos, id), TABLE_FIELD(mosterPos, checkout), TABLE_FIELD(mosterPos, moster)};
  }
  static void Check(const std::vector<mosterPos>& list) {
    RequireOneRow(kResource, list.size(), "the stage controller needs at least one wave layout");
  }
  static auto Keyed(const std::vector<mosterPos>& list) { return ByPosition(list, 0); }
};

template <>
struct Table<HeroUpStar> {
  static constexpr const char* kResource = "Json/StarUp";
  static auto& Map(UIManagerState& s) { return s.HeroUpStarDic; }
  static std::vector<Field<HeroUpStar>> Fields() {
    return {TABLE_FIELD(HeroUpStar, level),
            TABLE_COUNT(HeroUpStar, stone, "a price"),
            TABLE_COUNT(HeroUpStar, rewardStone, "a reward"),
            TABLE_COUNT(HeroUpStar, buff_0, "a bonus"),
            TABLE_COUNT(HeroUpStar, buff_1, "a bonus"),
            TABLE_COUNT(HeroUpStar, buff_2, "a bonus"),
            TABLE_COUNT(HeroUpStar, buff_3, "a bonus"),
            TABLE_COUNT(HeroUpStar, buff_4, "a bonus"),
            TABLE_FIELD(HeroUpStar, starColor)};
  }
  static void Check(const std::vector<HeroUpStar>& list) {
    RequireRows(kResource, list.size(), 0, rules::kTopStarRank, "star rank");
  }
  static auto Keyed(const std::vector<HeroUpStar>& list) { return ByPosition(list, 0); }
};

template <>
struct Table<Achievement> {
  static constexpr const char* kResource = "Json/achievement";
  static auto& Map(UIManagerState& s) { return s.achievementDic; }
  static std::vector<Field<Achievement>> Fields() {
    return {TABLE_FIELD(Achievement, ID),
            TABLE_FIELD(Achievement, IsStone),
            TABLE_FIELD(Achievement, IsType),
            TABLE_FIELD(Achievement, describe),
            TABLE_COUNT(Achievement, reward, "a reward"),
            TABLE_FIELD(Achievement, condition)};
  }
  static void Check(const std::vector<Achievement>& list) {
    RequireOneRow(kResource, list.size(), "the achievement panel needs at least one");
    // The ID is the stored key of the claim flag: it must not land on another setting or on
    // another achievement's flag.
    UniqueKey ids(kResource, "ID");
    for (size_t i = 0; i < list.size(); ++i) {
      const int id = list[i].ID;
      if (id >= 0 && id <= 9)
        Fail(kResource, "element " + std::to_string(i) + ": ID " + std::to_string(id) +
                            " is one of the stored keys 0..9 (rebirth counts and star ranks)");
      ids.Add(i, id);
    }
  }
  static auto Keyed(const std::vector<Achievement>& list) { return ByPosition(list, 0); }
};

#undef TABLE_FIELD
#undef TABLE_COUNT

// ---- Reading a table, then replacing its map ------------------------------------------------------

// A table read and checked, not yet in its map (`map` has the type of that map).
template <class R>
struct Parsed {
  std::vector<R> list;
  std::remove_reference_t<decltype(Table<R>::Map(std::declval<UIManagerState&>()))> map;
};

template <class R>
Parsed<R> Parse(const engine::Resources& resources, engine::Log* log = nullptr) {
  std::vector<R> list = ReadRecords<R>(resources, log);
  Table<R>::Check(list);
  auto map = Table<R>::Keyed(list);
  return {std::move(list), std::move(map)};
}

template <class R>
std::vector<R> Load(const engine::Resources& resources, UIManagerState& into) {
  Parsed<R> parsed = Parse<R>(resources);
  Table<R>::Map(into) = std::move(parsed.map);
  return std::move(parsed.list);
}

// Reads and checks every table, in the order given, before any map changes.
template <class... R>
void LoadTogether(const engine::Resources& resources, UIManagerState& into, engine::Log* log) {
  std::tuple<Parsed<R>...> parsed{Parse<R>(resources, log)...};  // braces: read in the order given
  ((Table<R>::Map(into) = std::move(std::get<Parsed<R>>(parsed).map)), ...);
}

}  // namespace

// ---- Text form ------------------------------------------------------------------------------

template <class R>
std::string TableToText(const std::vector<R>& records) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const R& record : records) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    for (const Field<R>& field : Table<R>::Fields()) field.write(record, field.name, row);
    rows.push_back(std::move(row));
  }
  return rows.dump();
}
template std::string TableToText(const std::vector<HeroLevel>&);
template std::string TableToText(const std::vector<SkillLevel>&);
template std::string TableToText(const std::vector<BossHp>&);
template std::string TableToText(const std::vector<Skill>&);
template std::string TableToText(const std::vector<mosterPos>&);
template std::string TableToText(const std::vector<HeroUpStar>&);
template std::string TableToText(const std::vector<Achievement>&);

// ---- Public loaders -------------------------------------------------------------------------

std::vector<HeroLevel> LoadGoldJson(const engine::Resources& resources, UIManagerState& into) {
  return Load<HeroLevel>(resources, into);
}
std::vector<SkillLevel> LoadNeedGoldJson(const engine::Resources& resources, UIManagerState& into) {
  return Load<SkillLevel>(resources, into);
}
std::vector<BossHp> LoadBossHpJson(const engine::Resources& resources, UIManagerState& into) {
  return Load<BossHp>(resources, into);
}
std::vector<Skill> LoadHeroSkillJson(const engine::Resources& resources, UIManagerState& into) {
  return Load<Skill>(resources, into);
}
std::vector<mosterPos> LoadMosterJson(const engine::Resources& resources, UIManagerState& into) {
  return Load<mosterPos>(resources, into);
}
std::vector<HeroUpStar> LoadUpStarJson(const engine::Resources& resources, UIManagerState& into) {
  return Load<HeroUpStar>(resources, into);
}
std::vector<Achievement> LoadachievementJson(const engine::Resources& resources, UIManagerState& into) {
  return Load<Achievement>(resources, into);
}

void LoadAllTables(const engine::Resources& resources, UIManagerState& into, engine::Log* log) {
  LoadTogether<HeroLevel, SkillLevel, BossHp, Skill, mosterPos, HeroUpStar, Achievement>(resources, into, log);
}

}  // namespace game
