#!/usr/bin/env python3
"""Groups each target's .cpp files into unity batches whose files share no file-local name.

Read by CMake at configure time (cmake/unitybuild.cmake): the input file has one
line per target, "target;file;file;...", the output one line per grouped file,
"target|file|group". A unity batch compiles its files as one translation unit,
so two files of a batch must not both define a name of their own: a helper in an
anonymous namespace, a static function or variable, a const or constexpr
variable at namespace scope (internal linkage), a type, a type or namespace
alias. A file that defines a macro or opens a namespace with a using-directive
changes every file after it in a batch, so it is compiled on its own.

The scan is textual: it reads declarations at the top level of namespace
blocks, not C++ semantics. A clash it misses shows as a redefinition error in a
"unity_*.cxx" file: rename the helper, or rerun CMake after adding the name to
the scan. A file listed in NORELSA_UNITY_SKIP_FILES (cmake/unitybuild.cmake) is left
out of every batch.

  unity-groups.py INPUT OUTPUT [BATCH_SIZE]
"""

import re
import sys

KEYWORDS = set(
    "if for while switch return sizeof decltype operator new delete static_cast const_cast "
    "reinterpret_cast dynamic_cast alignof noexcept case default do else throw co_return".split()
)
# A whole file on its own when it has one of these (they reach beyond the file's own text).
ALONE = re.compile(r"^\s*#\s*define\s|^\s*using\s+namespace\s", re.M)


def strip_code(src):
    """The text without comments, string and character literals."""
    src = re.sub(r'R"(\w*)\((.*?)\)\1"', '""', src, flags=re.S)
    out = []
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c in "\"'":
            j = i + 1
            while j < n and src[j] != c and src[j] != "\n":
                j += 2 if src[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def statements(text):
    """The top-level statements of a block: (head text, body text or None)."""
    result = []
    depth, start, head = 0, 0, None
    for i, c in enumerate(text):
        if c == "{":
            if depth == 0:
                head = text[start:i]
                body_start = i + 1
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                result.append((head, text[body_start:i]))
                start = i + 1
                # "struct X {...} x;" and "int a[] = {...};" end at the semicolon.
                rest = re.match(r"\s*[\w\s,*&\[\]]*;", text[start:])
                if rest:
                    start += rest.end()
        elif c == ";" and depth == 0:
            result.append((text[start:i], None))
            start = i + 1
    return result


def declared_name(head):
    """The name a namespace-scope declaration introduces, or None."""
    s = " ".join(head.split())
    if not s:
        return None
    s = re.sub(r"^template\s*<.*?>\s*", "", s)
    m = re.match(r"(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[.*?\]\]\s*)?(\w+)", s)
    if m:
        return m.group(1)
    m = re.match(r"(?:using|namespace)\s+(\w+)\s*=", s)
    if m:
        return m.group(1)
    m = re.match(r"typedef\s.*?(\w+)\s*$", s)
    if m:
        return m.group(1)
    declarator = s.split("=")[0]
    m = re.search(r"([\w:~]+)\s*\(", declarator)
    if m:
        name = m.group(1)
        # A member defined out of its class ("Foo::bar(") is no file-local name.
        return None if "::" in name or name in KEYWORDS else name
    m = re.search(r"(\w+)\s*(?:\[[^\]]*\])?\s*$", declarator)
    if m and m.group(1) not in KEYWORDS:
        return m.group(1)
    return None


def local_names(text, anonymous):
    names = set()
    for head, body in statements(text):
        h = head.strip()
        if body is None and re.match(r"(class|struct|union|enum(\s+class)?)\s+[\w:]+$", h):
            continue  # a declaration of a type defined elsewhere
        if re.match(r"(inline\s+)?namespace\s*$", h):
            names |= local_names(body, True)
            continue
        m = re.match(r"(inline\s+)?namespace\s+[\w:]+\s*$", h)
        if m:
            names |= local_names(body, anonymous)
            continue
        if re.match(r'extern\s+""', h) or re.match(r"(using\s+namespace|using\s+[\w:]+\s*$)", h):
            continue
        name = declared_name(h)
        if not name:
            continue
        internal = re.match(r"(static|const|constexpr|inline\s+const|typedef|using|namespace|struct|class|union|enum)\b",
                            h.lstrip())
        if anonymous or internal:
            names.add(name)
    return names


def scan(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            code = strip_code(f.read())
    except OSError:
        return None
    if ALONE.search(code):
        return None
    code = re.sub(r"^\s*#.*$", "", code, flags=re.M)
    # Macro calls on their own line (Q_DECLARE_METATYPE(X)) end no statement.
    code = re.sub(r"^\s*[A-Z_][A-Z0-9_]*\([^;{}]*\)\s*$", "", code, flags=re.M)
    return local_names(code, False)


def groups(files, size):
    batches = []  # [names, members]
    out = {}
    for f in sorted(files):
        names = scan(f)
        if names is None:
            continue
        for i, (taken, members) in enumerate(batches):
            if len(members) < size and not (taken & names):
                taken |= names
                members.append(f)
                break
        else:
            batches.append((set(names), [f]))
    for i, (_, members) in enumerate(batches):
        if len(members) > 1:
            for f in members:
                out[f] = i
    return out


def main():
    source, target_file = sys.argv[1], sys.argv[2]
    size = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    targets = []
    with open(source, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split(";")
            if len(parts) >= 3:
                targets.append((parts[0], parts[1:]))
    # A file compiled into two targets of one folder shares its group property
    # between them: it is compiled on its own in both.
    uses = {}
    for _, files in targets:
        for path in files:
            uses[path] = uses.get(path, 0) + 1
    lines = []
    for target, files in targets:
        for path, group in groups([p for p in files if uses[p] == 1], size).items():
                lines.append(f"{target}|{path}|{target}_{group}")
    with open(target_file, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + ("\n" if lines else ""))


if __name__ == "__main__":
    main()
