// The alternative whose unit is pricing it now. Pricing an alternative in the current column clears
// its mark only then, since the unit writes the stored entry the mark is about; an alternative
// priced on its own (a line's process amount, a cost figure, a breakdown) keeps its mark, and its
// unit's entry is computed when it is next read.
#pragma once

class Proceso;

class PrecioDeSuUnidad {
 public:
  explicit PrecioDeSuUnidad(const Proceso& proceso) : anterior_(actual_) { actual_ = &proceso; }
  ~PrecioDeSuUnidad() { actual_ = anterior_; }
  PrecioDeSuUnidad(const PrecioDeSuUnidad&) = delete;
  PrecioDeSuUnidad& operator=(const PrecioDeSuUnidad&) = delete;

  static bool Es(const Proceso& proceso) { return actual_ == &proceso; }

 private:
  static inline const Proceso* actual_ = nullptr;
  const Proceso* anterior_;
};
