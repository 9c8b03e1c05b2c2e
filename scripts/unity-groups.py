#!/usr/bin/env python3
"""Groups each target's .cpp files into unity batches whose files share no file-local name.

Read by CMake at configure time (cmake/unitybuild.cmake): the input file has one
line per target, "target;file;file;...", the output one line per grouped file,
"target|file|group". A unity batch compiles its files as one translation unit,
so no name a file of a batch defines for itself (a function in an anonymous
namespace, a static function or variable, a const or constexpr variable at
namespace scope, a type, a type or namespace alias) may be defined by another
file of the batch or declared by a project header another file includes
(directly or through other headers): there it would clash, or take part in
another file's overload resolution. A file that defines a macro or opens a
namespace with a using-directive changes every file after it in a batch, so it
is compiled on its own. A file may keep its code in a namespace named after
the file (a test file's "namespace tst_accounts { ... }"): no other file opens
it, so its using-directives and its names stay its own; only the names that the
headers of the batch's other files declare are kept out of it (a function of
the file's could meet one through argument-dependent lookup). Two files that
declare the same type to Qt's meta-type system (Q_DECLARE_METATYPE, the type's
name without its namespaces) are kept apart: a type is declared once a unit.

The scan is textual: it reads declarations at the top level of namespace
blocks, not C++ semantics. A clash it misses shows as an error in a
"unity_*.cxx" file: rename the function, or list the file in
NORELSA_UNITY_SKIP_FILES (cmake/unitybuild.cmake) to keep it out of every batch.

  unity-groups.py INPUT OUTPUT [BATCH_SIZE]
"""

import os
import re
import sys

KEYWORDS = set(
    "if for while switch return sizeof decltype operator new delete static_cast const_cast "
    "reinterpret_cast dynamic_cast alignof noexcept case default do else throw co_return".split()
)
# A whole file on its own when it has one of these (they reach beyond the file's own text),
# but for a using-directive inside the file's own namespace.
ALONE = re.compile(r"^\s*#\s*define\s|^\s*using\s+namespace\s", re.M)
DEFINE = re.compile(r"^\s*#\s*define\s", re.M)
METATYPE = re.compile(r"^\s*Q_DECLARE_METATYPE\((.*)\)\s*$", re.M)
LEXEMES = re.compile(r"""//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'""", re.S)


def strip_code(src):
    """The text without comments, string and character literals."""
    src = re.sub(r'R"(\w*)\((.*?)\)\1"', '""', src, flags=re.S)
    return LEXEMES.sub(lambda m: " " if m.group(0)[0] == "/" else m.group(0)[0] * 2, src)


def statements(text):
    """The top-level statements of a block: (head text, body text or None)."""
    result = []
    depth, start, head, body_start = 0, 0, None, 0
    for m in re.finditer(r"[{};]", text):
        c, i = m.group(0), m.start()
        if i < start:
            continue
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
                rest = re.match(r"\s*[\w\s,*&\[\]]*;", text[start:start + 200])
                if rest:
                    start += rest.end()
        elif depth == 0:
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


def declared_names(text, anonymous, everything):
    """The names declared at namespace scope: every one when `everything` (a
    header), else those only the file sees (anonymous, static, const)."""
    names = set()
    for head, body in statements(text):
        h = head.strip()
        if re.match(r"(inline\s+)?namespace\s*$", h):
            names |= declared_names(body, True, everything)
            continue
        if re.match(r"(inline\s+)?namespace\s+[\w:]+\s*$", h):
            names |= declared_names(body, anonymous, everything)
            continue
        if re.match(r'extern\s+""', h) or re.match(r"(using\s+namespace|using\s+[\w:]+\s*$)", h):
            continue
        forward = body is None and re.match(r"(class|struct|union|enum(\s+class)?)\s+[\w:]+$", h)
        if forward and not everything:
            continue  # a declaration of a type defined elsewhere
        name = declared_name(h)
        if not name:
            continue
        internal = re.match(r"(static|const|constexpr|inline\s+const|typedef|using|namespace|struct|class|union|enum)\b",
                            h.lstrip())
        if everything or anonymous or internal:
            names.add(name)
    return names


def read_text(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return None


def included(text):
    """The file names of the project headers a text includes ("x.h")."""
    return [os.path.basename(m) for m in re.findall(r'^\s*#\s*include\s*"([^"]+)"', text, flags=re.M)]


def declarations(code):
    code = re.sub(r"^\s*#.*$", "", code, flags=re.M)
    # Macro calls on their own line (Q_DECLARE_METATYPE(X)) end no statement.
    return re.sub(r"^\s*[A-Z_][A-Z0-9_]*\([^;{}]*\)\s*$", "", code, flags=re.M)


class Headers:
    """The names the project's headers declare, found by file name: a file
    sees those of every header it includes, directly or through another."""

    def __init__(self, root):
        self.paths = {}
        for top in ("src", "tests", "bench"):
            for folder, _, files in os.walk(os.path.join(root, top)):
                for name in files:
                    if name.endswith(".h"):
                        self.paths.setdefault(name, []).append(os.path.join(folder, name))
        self.own = {}
        self.seen = {}

    def header(self, name):
        if name not in self.own:
            names, includes = set(), []
            for path in self.paths.get(name, []):
                text = read_text(path) or ""
                includes += included(text)
                names |= declared_names(declarations(strip_code(text)), False, True)
            self.own[name] = (names, includes)
        return self.own[name]

    def closure(self, name):
        """The names a header declares with those of every header it includes."""
        if name not in self.seen:
            self.seen[name] = set()  # an include cycle ends here
            names, includes = self.header(name)
            found = set(names)
            for other in includes:
                found |= self.closure(other)
            self.seen[name] = found
        return self.seen[name]

    def names_seen(self, includes):
        seen = set()
        for name in includes:
            seen |= self.closure(name)
        return seen


def own_namespace(code, stem):
    """The code outside the blocks of the namespace named `stem`, and the text inside them."""
    outside, inside, last = [], [], 0
    for m in re.finditer(r"\bnamespace\s+" + re.escape(stem) + r"\s*\{", code):
        if m.start() < last:
            continue
        depth, i = 1, m.end()
        while depth and i < len(code):
            depth += {"{": 1, "}": -1}.get(code[i], 0)
            i += 1
        outside.append(code[last:m.start()])
        inside.append(code[m.end():i - 1])
        last = i
    outside.append(code[last:])
    return "\n".join(outside), "\n".join(inside)


def scan(path, headers):
    """(names the file defines for itself, names defined in its own namespace,
    names its headers declare), or None when the file is compiled on its own."""
    text = read_text(path)
    if text is None:
        return None
    code = strip_code(text)
    outside, inside = own_namespace(code, os.path.splitext(os.path.basename(path))[0])
    if DEFINE.search(code) or ALONE.search(outside):
        return None
    own = declared_names(declarations(outside), False, False)
    own |= {"Q_DECLARE_METATYPE " + re.sub(r"\b\w+::|\s", "", m) for m in METATYPE.findall(code)}
    namespaced = declared_names(declarations(inside), True, False) if inside else set()
    return own, namespaced, headers.names_seen(included(text))


def groups(files, size, headers):
    """Batches in file order: a file joins the first batch with room where no
    name it defines is defined or declared by a file of the batch, no name of
    its own namespace is declared by one, and no name it declares is defined by
    one."""
    batches = []  # (defined, namespaced, declared, members)
    for f in sorted(files):
        found = scan(f, headers)
        if found is None:
            continue
        own, namespaced, seen = found
        for defined, names, declared, members in batches:
            if (len(members) < size and not (own & (defined | declared)) and not (namespaced & declared)
                    and not (seen & (defined | names))):
                defined |= own
                names |= namespaced
                declared |= seen
                members.append(f)
                break
        else:
            batches.append((set(own), set(namespaced), set(seen), [f]))
    return {f: i for i, (_, _, _, members) in enumerate(batches) if len(members) > 1 for f in members}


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
    headers = Headers(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    lines = []
    for target, files in targets:
        for path, group in groups([p for p in files if uses[p] == 1], size, headers).items():
            lines.append(f"{target}|{path}|{target}_{group}")
    with open(target_file, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + ("\n" if lines else ""))


if __name__ == "__main__":
    main()
