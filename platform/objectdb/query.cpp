// Queries: building conditions and evaluating them over stored records.
#include "platform/objectdb/query.h"

#include <algorithm>

#include "platform/objectdb/base.h"
#include "platform/objectdb/engine.h"
#include "platform/objectdb/query_eval.h"
#include "platform/objectdb/sets.h"

PtQuery::PtQuery(PtBase* base, const PtClassIdentifier* class_id, int)
    : base_(base), class_number_(class_id ? class_id->GetLocalClassId() : 0) {}

PtQuery::PtQuery(const PtQuery& other) = default;
PtQuery& PtQuery::operator=(const PtQuery& other) = default;
PtQuery::~PtQuery() = default;

// The value from SetBoolOp decides how this condition joins the ones before it. Bit 2 makes it OR
// (op 2), otherwise it is AND (op 1). Bit 16 negates only this condition and is cleared here,
// while the OR bit stays until SetBoolOp is called again.
int PtQuery::Add(std::shared_ptr<ptdb::Condition> c) {
  c->op = (next_op_ & 2) ? 2 : 1;
  c->negate = (next_op_ & 16) != 0;
  next_op_ &= ~16;
  conditions_.push_back(std::move(c));
  return pt::kOk;
}

int PtQuery::PutMember(const PtClassIdentifier& class_id, int member, int, int, const pt::Value& value,
                       int comparison, int count, int count_comparison) {
  auto c = std::make_shared<ptdb::Condition>();
  c->kind = ptdb::Condition::Kind::Member;
  c->class_number = class_id.GetLocalClassId();
  c->member = member;
  c->value = value;
  c->comparison = comparison;
  c->count = count;
  c->count_comparison = count_comparison;
  return Add(std::move(c));
}

// Only order 1 sorts descending; any other value sorts ascending.
int PtQuery::PutSortMember(const PtClassIdentifier& class_id, int member, int, int, int order, int, int,
                           int) {
  sort_.push_back({class_id.GetLocalClassId(), member, order == 1});
  return pt::kOk;
}

int PtQuery::PutObjId(const PtClassIdentifier& class_id, int member, int, const PtObject* object, int count,
                      int count_comparison) {
  auto c = std::make_shared<ptdb::Condition>();
  c->kind = ptdb::Condition::Kind::Object;
  c->class_number = class_id.GetLocalClassId();
  c->member = member;
  c->value = pt::Value::Ref(object);
  c->count = count;
  c->count_comparison = count_comparison;
  return Add(std::move(c));
}

// The reference's value is stored as it is; path and object play no part.
int PtQuery::PutObjId(const PtClassIdentifier& class_id, int member, int path, const PtRef& reference,
                      int count, int count_comparison) {
  PtObject* object = nullptr;
  auto c = std::make_shared<ptdb::Condition>();
  c->kind = ptdb::Condition::Kind::Object;
  c->class_number = class_id.GetLocalClassId();
  c->member = member;
  c->value = reference.ToValue();
  c->count = count;
  c->count_comparison = count_comparison;
  (void)path;
  (void)object;
  return Add(std::move(c));
}

// The sub-query is copied, so later changes to it do not reach this condition. A null sub-query
// adds nothing.
int PtQuery::PutSubQuery(const PtClassIdentifier& class_id, int member, const PtQuery* sub_query, int count,
                         int count_comparison, void*) {
  if (!sub_query) return pt::kNothingFound;
  auto c = std::make_shared<ptdb::Condition>();
  c->kind = ptdb::Condition::Kind::Sub;
  c->class_number = class_id.GetLocalClassId();
  c->member = member;
  c->sub = std::make_shared<PtQuery>(*sub_query);
  c->count = count;
  c->count_comparison = count_comparison;
  return Add(std::move(c));
}

int PtQuery::SetBoolOp(int op) {
  next_op_ = op;
  return pt::kOk;
}

// Resetting the operator to 1 means the next condition joins with AND and is not negated.
int PtQuery::Clear() {
  conditions_.clear();
  sort_.clear();
  next_op_ = 1;
  return pt::kOk;
}

namespace ptdb {
namespace {

bool HasStar(const pt::Value& v) {
  if (v.kind == pt::Value::Kind::Text) return v.s.find('*') != std::string::npos;
  if (v.kind == pt::Value::Kind::WText) return v.w.find(u'*') != std::u16string::npos;
  return false;
}

// Comparison codes are 1 equal, 2 less, 3 at most, 4 greater, 5 at least, 6 not equal and 7 always
// true; any other code gives false. For text, a '*' in the wanted value turns codes 1 and 6 into a
// pattern match or its negation. Mixed narrow and wide values are matched as UTF-16.
bool Compare(const pt::Value& x, const pt::Value& value, int comparison) {
  if (comparison == 7) return true;
  const bool text = x.kind == pt::Value::Kind::Text || x.kind == pt::Value::Kind::WText;
  if (text && (comparison == 1 || comparison == 6) && HasStar(value)) {
    bool match;
    if (x.kind == pt::Value::Kind::Text && value.kind == pt::Value::Kind::Text)
      match = pt::MatchPattern(x.s, value.s);
    else
      match = pt::MatchPattern(x.AsPtString().Wide16(), value.AsPtString().Wide16());
    return comparison == 1 ? match : !match;
  }
  const int c = pt::Compare(x, value);
  switch (comparison) {
    case 1:
      return c == 0;
    case 2:
      return c < 0;
    case 3:
      return c <= 0;
    case 4:
      return c > 0;
    case 5:
      return c >= 0;
    case 6:
      return c != 0;
    default:
      return false;
  }
}

// This uses the same codes as Compare, but 0 and any unlisted code mean "at least count".
bool CountMatches(long long n, int count, int comparison) {
  switch (comparison) {
    case 1:
      return n == count;
    case 2:
      return n < count;
    case 3:
      return n <= count;
    case 4:
      return n > count;
    case 6:
      return n != count;
    default:
      return n >= count;  // 0 (at least) and 5
  }
}

// An embedded value is wrapped as a one-level record of class -1, which OfClass accepts for any
// class. A reference is read through the engine. A null reference, any other kind, no engine or an
// unreadable record never matches.
bool SubMatches(Engine* engine, const PtQuery& sub, const pt::Value& item) {
  if (item.kind == pt::Value::Kind::Struct) {
    Record r;
    Level level;
    level.class_number = -1;  // an embedded value answers for any class identifier
    level.members = item.items;
    r.levels.push_back(std::move(level));
    return Matches(engine, sub, r);
  }
  if (item.kind != pt::Value::Kind::Ref || item.i == 0 || !engine) return false;
  Record r;
  if (engine->GetRecord(static_cast<uint64_t>(item.i), r) != pt::kOk) return false;
  return Matches(engine, sub, r);
}

// A missing member gives false, which a negated condition then turns to true. A single value is
// tested once. A list counts its matching items and checks that count with count_comparison. A sub
// condition on a single value counts 0 or 1.
bool Evaluate(Engine* engine, const Condition& c, const Record& record) {
  const pt::Value* v = record.Member(c.class_number, c.member);
  if (!v) return false;
  const bool list = v->kind == pt::Value::Kind::List;
  switch (c.kind) {
    case Condition::Kind::Member: {
      if (!list) return Compare(*v, c.value, c.comparison);
      long long n = 0;
      for (const auto& item : v->items) n += Compare(item, c.value, c.comparison) ? 1 : 0;
      return CountMatches(n, c.count, c.count_comparison);
    }
    case Condition::Kind::Object: {
      // A condition on a null reference matches no item.
      auto same = [&](const pt::Value& item) {
        return item.kind == pt::Value::Kind::Ref && c.value.i != 0 && item.i == c.value.i;
      };
      if (!list) return same(*v);
      long long n = 0;
      for (const auto& item : v->items) n += same(item) ? 1 : 0;
      return CountMatches(n, c.count, c.count_comparison);
    }
    case Condition::Kind::Sub: {
      long long n = 0;
      if (list) {
        for (const auto& item : v->items) n += SubMatches(engine, *c.sub, item) ? 1 : 0;
      } else {
        n = SubMatches(engine, *c.sub, *v) ? 1 : 0;
      }
      return CountMatches(n, c.count, c.count_comparison);
    }
  }
  return false;
}

// Class 0 accepts every record. Otherwise a level of that class, or an embedded level (-1), is
// needed.
bool OfClass(const Record& record, int class_number) {
  if (class_number == 0) return true;
  for (const auto& level : record.levels)
    if (level.class_number == class_number || level.class_number == -1) return true;
  return false;
}

// An entry that has an object from pending() is built from that object. Otherwise the entry's own
// base engine is used, then the fallback. A lapsed base gives kNotOpened instead of the fallback.
int RecordOf(Engine* fallback, const Entry& e, Record& record) {
  if (const PtObject* held = e.pending()) {
    record = Engine::BuildRecord(*held);
    return pt::kOk;
  }
  const BaseLink link = e.base();
  if (link.Lapsed()) return pt::kNotOpened;  // its base closed: never read another base's object
  Engine* engine = link && link->engine() ? link->engine() : fallback;
  if (!engine) return pt::kNotOpened;
  return engine->GetRecord(e.oid(), record);
}

}  // namespace

// Conditions are evaluated left to right with no precedence. An AND condition is skipped while the
// result is false, and an OR condition is skipped while it is true. A condition that runs replaces
// the result, so A OR B AND C means (A OR B) AND C. With no conditions, every record of the class
// matches.
bool Matches(Engine* engine, const PtQuery& query, const Record& record) {
  if (!OfClass(record, query.ClassNumber())) return false;
  bool result = true;
  bool first = true;
  for (const auto& c : query.Conditions()) {
    if (!first && c->op == 1 && !result) continue;
    if (!first && c->op == 2 && result) continue;
    bool r = Evaluate(engine, *c, record);
    if (c->negate) r = !r;
    result = r;
    first = false;
  }
  return result;
}

// Entries whose record cannot be got are skipped. Sort keys are read while each record is at hand,
// and a missing member sorts as an empty Value. stable_sort keeps the candidate order among equal
// keys. kNothingFound is returned when nothing matched, even if the entries were appended to a set
// that already has some.
int RunQuery(Engine* engine, const PtQuery& query, const std::vector<Entry>& candidates, PtObjectSet* result,
             bool replace) {
  struct Hit {
    Entry entry;
    std::vector<pt::Value> keys;
  };
  std::vector<Hit> hits;
  Record record;
  for (const auto& e : candidates) {
    if (RecordOf(engine, e, record) != pt::kOk) continue;
    if (!Matches(engine, query, record)) continue;
    Hit hit{e, {}};
    for (const auto& s : query.SortKeys()) {
      const pt::Value* v = record.Member(s.class_number, s.member);
      hit.keys.push_back(v ? *v : pt::Value());
    }
    hits.push_back(std::move(hit));
  }
  const auto& sort = query.SortKeys();
  if (!sort.empty()) {
    std::stable_sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
      for (size_t k = 0; k < sort.size(); ++k) {
        const int c = pt::Compare(a.keys[k], b.keys[k]);
        if (c != 0) return sort[k].descending ? c > 0 : c < 0;
      }
      return false;
    });
  }
  if (replace) {
    std::vector<Entry> entries;
    entries.reserve(hits.size());
    for (auto& h : hits) entries.push_back(h.entry);
    result->ReplaceEntries(std::move(entries));
  } else {
    for (auto& h : hits) result->AppendEntry(h.entry);
  }
  return hits.empty() ? pt::kNothingFound : pt::kOk;
}

// This fills out from a single index lookup, using the first condition that allows one; false
// means no lookup was made. Any OR condition rules this out. An object condition uses the
// reference index when its count asks for at least one match. An equality on a key member uses an
// exact lookup, or a prefix lookup when narrow text ends in its only star, so "ab*" looks up "ab".
// A star anywhere else moves on to the next condition.
bool IndexCandidates(Engine* engine, const PtQuery& query, std::vector<uint64_t>& out) {
  if (!engine) return false;
  const auto& conditions = query.Conditions();
  for (const auto& c : conditions)
    if (c->op == 2) return false;  // an OR anywhere: every object is a candidate
  for (const auto& c : conditions) {
    if (c->negate) continue;
    const pt::ClassDef* def = pt::FindClass(c->class_number);
    if (!def || c->member < 0 || c->member >= static_cast<int>(def->members.size())) continue;
    const pt::MemberDef& m = def->members[c->member];
    const int64_t mid = pt::MemberKeyId(def->number, m.number);
    if (c->kind == Condition::Kind::Object && m.refs && c->value.i != 0 &&
        (m.is_reference || c->count_comparison == 0 || c->count_comparison == 5) && c->count >= 1) {
      return engine->file().Lookup(mid, c->value, false, out) == pt::kOk;
    }
    if (c->kind != Condition::Kind::Member || !m.key || c->comparison != 1) continue;
    if (!HasStar(c->value)) return engine->file().Lookup(mid, c->value, false, out) == pt::kOk;
    const std::string text = c->value.AsText();
    const size_t star = text.find('*');
    if (star + 1 == text.size() && c->value.kind == pt::Value::Kind::Text)
      return engine->file().Lookup(mid, pt::Value(text.substr(0, star)), true, out) == pt::kOk;
  }
  return false;
}

// This is true only for one non-negated object condition on a null-free reference and no sort
// keys. An is_reference member needs count at least 1; any other member needs count 1 with
// comparison 0 or 5.
bool IndexAnswersWhole(const PtQuery& query) {
  const auto& conditions = query.Conditions();
  if (conditions.size() != 1 || !query.SortKeys().empty()) return false;
  const Condition& c = *conditions.front();
  if (c.negate || c.kind != Condition::Kind::Object || c.value.i == 0) return false;
  const pt::ClassDef* def = pt::FindClass(c.class_number);
  if (!def || c.member < 0 || c.member >= static_cast<int>(def->members.size())) return false;
  const pt::MemberDef& m = def->members[c.member];
  if (!m.refs) return false;
  if (m.is_reference) return c.count >= 1;
  return c.count == 1 && (c.count_comparison == 0 || c.count_comparison == 5);
}

}  // namespace ptdb
