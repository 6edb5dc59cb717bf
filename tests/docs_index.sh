#!/usr/bin/env bash
# Fails, naming the page, when docs/architecture.md's index leaves out a page under docs/ (each page
# is named there as `page.md`, or `measurements/page.md` below that folder).
# Usage: docs_index.sh DOCS_FOLDER
set -euo pipefail
cd "$1"
fault=0
while IFS= read -r page; do
  if ! grep -qF "\`$page\`" architecture.md; then
    echo "docs/$page: not in docs/architecture.md's index"
    fault=1
  fi
done < <(find . -name '*.md' ! -path ./architecture.md | sed 's|^\./||' | sort)
exit $fault
