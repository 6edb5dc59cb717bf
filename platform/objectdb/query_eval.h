// Evaluation of queries over records and sets (internal).
#pragma once

#include <memory>
#include <vector>

#include "platform/objectdb/query.h"
#include "platform/objectdb/record.h"
#include "platform/objectdb/refs.h"

class PtObjectSet;

namespace ptdb {

class Engine;

struct Condition {
  enum class Kind { Member, Object, Sub };
  Kind kind = Kind::Member;
  int op = 1;  // 1 AND, 2 OR with what precedes
  bool negate = false;
  int class_number = 0;
  int member = 0;
  pt::Value value;  // Member: the compared value; Object: the reference
  int comparison = 1;
  int count = 1;
  int count_comparison = 0;
  std::shared_ptr<PtQuery> sub;
};

bool Matches(Engine* engine, const PtQuery& query, const Record& record);

// Evaluates the query on the candidates (in their order, then the query's ordering) and adds the
// matches to result, or replaces result's entries. kNothingFound when nothing matched.
int RunQuery(Engine* engine, const PtQuery& query, const std::vector<Entry>& candidates, PtObjectSet* result,
             bool replace);

// Candidates of an extent query answered through an SQL index: false when no condition allows it.
bool IndexCandidates(Engine* engine, const PtQuery& query, std::vector<uint64_t>& out);

// Whether the index candidates are the whole answer, with no record to read: the query is one
// condition naming an object in a reference, or in a list at least once, and orders nothing (the
// key rows of a reference or list are the identifiers it holds).
bool IndexAnswersWhole(const PtQuery& query);

}  // namespace ptdb
