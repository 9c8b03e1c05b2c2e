#!/usr/bin/env bash
# Checks that every file, folder, class and library docs/architecture.md
# names (in backticks) exists in the tree, so the notes cannot drift from the
# code unnoticed. Placeholders (`src/<subsystem>/`, `Tfrm_…`) are skipped.
# Usage: scripts/check-doc-names.sh [document ...]
set -euo pipefail
cd "$(dirname "$0")/.."
documents=("$@")
[ ${#documents[@]} -gt 0 ] || documents=(docs/architecture.md)
files=$(git ls-files --cached --others --exclude-standard)
sources=$(grep -E '\.(h|hpp|cpp)$' <<<"$files" | grep -E '^(src|bench|tests)/')
libraries=$(grep -hoE '(add_library|qt_add_library|add_executable)\(norelsa_[A-Za-z0-9_]+' $(grep -E '(^|/)CMakeLists\.txt$' <<<"$files") |
  sed 's/.*(//' | sort -u)
missing=0

report() {
  echo "$1 names $2 $3, which $4"
  missing=$((missing + 1))
}

# A type the sources declare (a class, struct, enum or alias of that name),
# or an enumerator of one.
declared() {
  local name=$1
  grep -qE "^[[:space:]]*(template[[:space:]]*<[^>]*>[[:space:]]*)?(class|struct|enum class|enum|using)[[:space:]]+([A-Z_]+[[:space:]]+)?$name\b" \
    $sources 2>/dev/null ||
    grep -qE "enum[^{]*\{[^}]*\b$name\b|^[[:space:]]*$name[[:space:]]*(=[^,]*)?,?[[:space:]]*(//.*)?$" $sources 2>/dev/null
}

for doc in "${documents[@]}"; do
  [ -f "$doc" ] || { echo "check-doc-names.sh: no $doc" >&2; exit 2; }
  while IFS= read -r name; do
    case "$name" in *'<'* | *'…'* | *' '* | '') continue ;; esac
    # The packages' imported targets of the build files.
    [[ "$name" =~ ^(Qt6|Qt|PkgConfig|Firebird|ZLIB|Threads):: ]] && continue
    if [[ "$name" =~ ^(src|tests|bench|docs|scripts|layouts|\.ci)/ ]] || [[ "$name" =~ ^[A-Za-z0-9_./-]+\.(h|cpp|md|sh|sql|cmake|txt)(/\.[a-z]+)?$ ]]; then
      # A path, or a file by its name; "x.h/.cpp" names both files.
      path=$name
      alternates=()
      if [[ "$path" =~ ^(.*)\.([a-z]+)/\.([a-z]+)$ ]]; then
        path="${BASH_REMATCH[1]}.${BASH_REMATCH[2]}"
        alternates=("${BASH_REMATCH[1]}.${BASH_REMATCH[3]}")
      fi
      for p in "$path" "${alternates[@]}"; do
        if [[ "$p" == */* ]]; then
          [ -e "$p" ] || report "$doc" "the path" "$p" "does not exist"
        else
          grep -qE "(^|/)${p//./\\.}$" <<<"$files" || report "$doc" "the file" "$p" "is in no folder of the tree"
        fi
      done
    elif [[ "$name" =~ ^norelsa_[a-z0-9_]+$ ]]; then
      grep -qx "$name" <<<"$libraries" || report "$doc" "the library" "$name" "no CMakeLists.txt adds"
    elif [[ "$name" =~ ^([a-z][a-z0-9_]*::)*([A-Z][A-Za-z0-9_]*)(::[A-Za-z_][A-Za-z0-9_]*)?(\(.*\))?$ ]]; then
      # A type, with its namespace or one member after it.
      type=${BASH_REMATCH[2]}
      [[ "$type" =~ ^[A-Z0-9_]+$ ]] && continue  # a table or column of the database
      declared "$type" || report "$doc" "the type" "$type" "no source declares"
    fi
  done < <(grep -oE '`[^`]+`' "$doc" | tr -d '`' | sort -u)
done
if [ "$missing" -gt 0 ]; then
  echo "check-doc-names.sh: $missing name(s) of the documents are not in the tree"
  exit 1
fi
echo "check-doc-names.sh: every file, class and library the documents name exists"
