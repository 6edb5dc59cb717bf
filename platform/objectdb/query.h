// Queries: conditions on members (by class identifier and member number), joined by boolean
// operators, and orderings. Values are data, never query text.
//
// Comparisons: 1 equal ("*" in a text pattern matches any run of characters), 2 less, 3 less or
// equal, 4 greater, 5 greater or equal, 6 not equal (a "*" pattern: does not match), 7 any value.
// On a list member a condition counts the entries that satisfy it and compares that count with
// `count` by `count_comparison` (0 means at least). Boolean operators (SetBoolOp) join the next
// condition to what precedes it: 1 AND (the default), 2 OR; 16 negates the next condition and
// combines with them (16 | 2 = OR NOT). Conditions are joined from left to right.
// Orderings: 0 ascending, 1 descending; several orderings sort by the first, then the next.
#pragma once

#include <memory>
#include <vector>

#include "platform/objectdb/refs.h"

class PtObjectSet;

namespace ptdb {
struct Condition;
struct SortKey {
  int class_number = 0;
  int member = 0;
  bool descending = false;
};
}  // namespace ptdb

class PtQuery {
 public:
  explicit PtQuery(PtBase* base = nullptr, const PtClassIdentifier* class_id = nullptr, int kind = 0);
  PtQuery(const PtQuery& other);
  PtQuery& operator=(const PtQuery& other);
  virtual ~PtQuery();

  int PutMember(const PtClassIdentifier& class_id, int member, int type_code, int path,
                const pt::Value& value, int comparison, int count = 1, int count_comparison = 0);
  int PutSortMember(const PtClassIdentifier& class_id, int member, int type_code, int path, int order,
                    int = -1, int = -1, int = 0);
  // The member (a reference or a list of references) refers to the object.
  int PutObjId(const PtClassIdentifier& class_id, int member, int path, const PtObject* object, int count = 1,
               int count_comparison = 0);
  int PutObjId(const PtClassIdentifier& class_id, int member, int path, const PtRef& reference, int count = 1,
               int count_comparison = 0);
  // The member's referenced objects (or embedded values) satisfy the sub-query; the sub-query is
  // copied as it stands now.
  int PutSubQuery(const PtClassIdentifier& class_id, int member, const PtQuery* sub_query, int count = 1,
                  int count_comparison = 0, void* = nullptr);
  int SetBoolOp(int op);
  int Clear();

  PtBase* GetBase() const { return base_; }
  int ClassNumber() const { return class_number_; }
  const std::vector<std::shared_ptr<ptdb::Condition>>& Conditions() const { return conditions_; }
  const std::vector<ptdb::SortKey>& SortKeys() const { return sort_; }

 private:
  int Add(std::shared_ptr<ptdb::Condition> c);
  ptdb::BaseLink base_;
  int class_number_ = 0;
  int next_op_ = 1;
  std::vector<std::shared_ptr<ptdb::Condition>> conditions_;
  std::vector<ptdb::SortKey> sort_;
};

class PtGenericQuery : public PtQuery {
 public:
  using PtQuery::PtQuery;
};

// Typed query over a declared class.
template <class T>
class PtQueryOf : public PtGenericQuery {
 public:
  explicit PtQueryOf(PtBase* base = nullptr, int kind = 0) : PtGenericQuery(base, &Identifier(), kind) {}
  static const PtClassIdentifier& Identifier() {
    static const PtClassIdentifier id = T::PtClass().Identifier();
    return id;
  }
  // Conditions and orderings on T's own member m, with the declared type code.
  int Member(int m, const pt::Value& value, int comparison, int count = 1, int count_comparison = 0) {
    return PutMember(Identifier(), m, TypeCode(m), 1, value, comparison, count, count_comparison);
  }
  int Sort(int m, int order = 0) { return PutSortMember(Identifier(), m, TypeCode(m), 1, order); }
  int Refers(int m, const PtObject* object, int count = 1, int count_comparison = 0) {
    return PutObjId(Identifier(), m, 1, object, count, count_comparison);
  }
  int Sub(int m, const PtQuery& sub, int count = 1, int count_comparison = 0) {
    return PutSubQuery(Identifier(), m, &sub, count, count_comparison);
  }

 private:
  static int TypeCode(int m) {
    const auto& members = T::PtClass().members;
    return m >= 0 && m < static_cast<int>(members.size()) ? members[m].type_code : 0;
  }
};
