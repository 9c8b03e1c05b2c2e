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
another file's overload resolution. A definition by a qualified name
("Foo::kBar", "struct Foo::Row"), a function defined without `static` outside
an anonymous namespace, and a const variable or class defined in the namespace
where an included header declares it (`extern`, or a class declared without
its body) name what a header already names, not something of the file's own.
A file that defines a macro or opens a namespace with a using-directive changes
every file after it in a batch, so it is compiled on its own; a using-directive
inside a function body stays there, and a macro the file #defines after its
last #include and #undefs again reaches no other file. A file may keep its code
in a namespace named after the file (a test file's "namespace tst_accounts {
... }"): no other file opens it, so its using-directives and its names stay its
own; only the names that the headers of the batch's other files declare are
kept out of it (a function of the file's could meet one through
argument-dependent lookup). Two files that declare the same type to Qt's
meta-type system (Q_DECLARE_METATYPE, the type's name without its namespaces)
are kept apart: a type is declared once a unit. A target's batches are of even
size (17 files: 9 and 8, not 16 and one alone).

The scan is textual: it reads declarations at the top level of namespace
blocks, not C++ semantics. A clash it misses shows as an error in a
"unity_*.cxx" file: rename the function, or list the file in
NORELSA_UNITY_SKIP_FILES (cmake/unitybuild.cmake) to keep it out of every batch.

  unity-groups.py INPUT OUTPUT [BATCH_SIZE]
  unity-groups.py --why INPUT [BATCH_SIZE]

INPUT is build/unity-sources.txt after a configure; --why lists each file
left out of every batch and the reason (BATCH_SIZE 16, the build's default).
"""

import os
import re
import sys

KEYWORDS = set(
    "if for while switch return sizeof decltype operator new delete static_cast const_cast "
    "reinterpret_cast dynamic_cast alignof noexcept case default do else throw co_return".split()
)
DEFINE = re.compile(r"^\s*#\s*define\s+(\w+)", re.M)
UNDEF = re.compile(r"^\s*#\s*undef\s+(\w+)", re.M)
INCLUDE = re.compile(r"^\s*#\s*include\b", re.M)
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
    """(the name a namespace-scope declaration introduces or None, whether it
    declares a function)."""
    s = " ".join(head.split())
    if not s:
        return None, False
    s = re.sub(r"^template\s*<.*?>\s*", "", s)
    m = re.match(r"(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[.*?\]\]\s*)?([\w:]+)", s)
    if m:
        # A nested class defined out of its class ("struct Foo::Row") is no new name.
        return (None if "::" in m.group(1) else m.group(1)), False
    m = re.match(r"(?:using|namespace)\s+(\w+)\s*=", s)
    if m:
        return m.group(1), False
    m = re.match(r"typedef\s.*?(\w+)\s*$", s)
    if m:
        return m.group(1), False
    declarator = s.split("=")[0]
    m = re.search(r"([\w:~]+)\s*\(", declarator)
    if m:
        name = m.group(1)
        # A member defined out of its class ("Foo::bar(") is no file-local name.
        return (None if "::" in name or name in KEYWORDS else name), True
    m = re.search(r"([\w:]+)\s*(?:\[[^\]]*\])?\s*$", declarator)
    # Nor is a static data member or a namespace member defined by its
    # qualified name ("const QString Foo::kBar").
    if m and "::" not in m.group(1) and m.group(1) not in KEYWORDS:
        return m.group(1), False
    return None, False


def namespace_path(path, head):
    """The path of a named namespace block opened inside `path`."""
    name = re.match(r"(?:inline\s+)?namespace\s+([\w:]+)", head).group(1)
    return f"{path}::{name}" if path else name


def extern_names(text, path=""):
    """The qualified names a text declares `extern` at namespace scope, and
    the classes it declares without defining them."""
    names = set()
    for head, body in statements(text):
        h = head.strip()
        if body is not None and re.match(r"(inline\s+)?namespace\s+[\w:]+\s*$", h):
            names |= extern_names(body, namespace_path(path, h))
        elif body is None and re.match(r"extern\s+[^\s\"]", h):
            name, function = declared_name(h[len("extern"):])
            if name and not function:
                names.add(f"{path}::{name}")
        elif body is None and re.match(r"(class|struct|union)\s+\w+$", h):
            names.add(f"{path}::{h.split()[-1]}")  # a type declared here, defined in a .cpp
    return names


def declared_names(text, anonymous, everything, externs=frozenset(), path=""):
    """The names declared at namespace scope: every one when `everything` (a
    header), else those only the file sees (anonymous, static, const). A const
    variable a header the file includes declares `extern`, or a class it
    declares without defining it, in the same namespace, is that header's
    variable or class, not one of the file's own."""
    names = set()
    for head, body in statements(text):
        h = head.strip()
        if re.match(r"(inline\s+)?namespace\s*$", h):
            names |= declared_names(body, True, everything, externs, path + "::")
            continue
        if re.match(r"(inline\s+)?namespace\s+[\w:]+\s*$", h):
            names |= declared_names(body, anonymous, everything, externs, namespace_path(path, h))
            continue
        if re.match(r'extern\s+""', h) or re.match(r"(using\s+namespace|using\s+[\w:]+\s*$)", h):
            continue
        forward = body is None and re.match(r"(class|struct|union|enum(\s+class)?)\s+[\w:]+$", h)
        if forward and not everything:
            continue  # a declaration of a type defined elsewhere
        name, function = declared_name(h)
        if not name:
            continue
        lead = h.lstrip()
        if function and body is not None:
            # A function defined here is the file's own only when static (a
            # const in front of it qualifies its return type).
            internal = re.match(r"(static|(inline\s+|constexpr\s+)*static)\b", lead)
        else:
            internal = re.match(
                r"(static|const|constexpr|inline\s+const|typedef|using|namespace|struct|class|union|enum)\b", lead)
            declared = re.match(r"(const|constexpr|inline\s+const|struct|class|union)\b", lead)
            if internal and declared and not anonymous and f"{path}::{name}" in externs:
                internal = None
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
        self.defined = None

    def macros(self):
        """The names of the macros the project's headers define."""
        if self.defined is None:
            self.defined = set()
            for paths in self.paths.values():
                for path in paths:
                    self.defined |= set(DEFINE.findall(strip_code(read_text(path) or "")))
        return self.defined

    def header(self, name):
        if name not in self.own:
            names, externs, includes = set(), set(), []
            for path in self.paths.get(name, []):
                text = read_text(path) or ""
                includes += included(text)
                code = declarations(strip_code(text))
                names |= declared_names(code, False, True)
                externs |= extern_names(code)
            self.own[name] = (names, externs, includes)
        return self.own[name]

    def closure(self, name):
        """(the names a header declares with those of every header it
        includes, the qualified names they declare extern)."""
        if name not in self.seen:
            self.seen[name] = (set(), set())  # an include cycle ends here
            names, externs, includes = self.header(name)
            found, found_externs = set(names), set(externs)
            for other in includes:
                more, more_externs = self.closure(other)
                found |= more
                found_externs |= more_externs
            self.seen[name] = (found, found_externs)
        return self.seen[name]

    def names_seen(self, includes):
        seen, externs = set(), set()
        for name in includes:
            more, more_externs = self.closure(name)
            seen |= more
            externs |= more_externs
        return seen, externs


def line_of(text, pattern):
    """The number of the first line of the text that matches a pattern."""
    for number, line in enumerate(text.splitlines(), 1):
        if re.search(pattern, line):
            return number
    return 0


def leaking_macro(code, header_macros):
    """The first macro that reaches beyond the file in a batch: one it leaves
    defined for the files after it, defines before an #include (a header an
    earlier file of the batch included is not read again, so it would not see
    the macro), takes over from a project header (its #undef would take the
    header's away from the files after it), or #undefs without defining it."""
    includes = [m.start() for m in INCLUDE.finditer(code)]
    for m in DEFINE.finditer(code):
        name = m.group(1)
        if includes and m.start() < includes[-1] or name in header_macros:
            return name
        if not any(u.group(1) == name and u.start() > m.start() for u in UNDEF.finditer(code)):
            return name
    for u in UNDEF.finditer(code):
        if not any(d.group(1) == u.group(1) and d.start() < u.start() for d in DEFINE.finditer(code)):
            return u.group(1)
    return None


def namespace_using(text):
    """The first using-directive at namespace scope (outside every function
    body), or None: it reaches every file after it in a batch."""
    for head, body in statements(text):
        h = " ".join(head.split())
        if re.match(r"using namespace\s", h):
            return h
        if body is not None and re.match(r"(inline )?namespace\b[\w: ]*$", h):
            found = namespace_using(body)
            if found:
                return found
    return None


def alone_reason(text, headers, outside=None):
    """Why a file's text keeps it out of every batch, or None. `outside` is the
    code outside the file's own namespace, where a using-directive would reach
    the files after it."""
    code = strip_code(text)
    macro = leaking_macro(code, headers.macros())
    if macro:
        line = line_of(text, rf"^\s*#\s*(define|undef)\s+{macro}\b")
        return (f"the macro {macro} (line {line}) reaches beyond the file (a batched file #defines a macro"
                " after its last #include and #undefs it before its end)")
    directive = namespace_using(declarations(code if outside is None else outside))
    if directive:
        words = r"\s+".join(re.escape(w) for w in directive.split())
        return f"'{directive};' at namespace scope (line {line_of(text, words)})"
    return None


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
    if alone_reason(text, headers, outside):
        return None
    seen, externs = headers.names_seen(included(text))
    own = declared_names(declarations(outside), False, False, externs)
    own |= {"Q_DECLARE_METATYPE " + re.sub(r"\b\w+::|\s", "", m) for m in METATYPE.findall(code)}
    namespaced = declared_names(declarations(inside), True, False, externs) if inside else set()
    return own, namespaced, seen


def groups(files, size, headers):
    """Batches in file order: a file joins the first batch with room where no
    name it defines is defined or declared by a file of the batch, no name of
    its own namespace is declared by one, and no name it declares is defined by
    one."""
    scanned = [(f, scan(f, headers)) for f in sorted(files)]
    scanned = [(f, found) for f, found in scanned if found is not None]
    # Batches of even size: 17 files make two batches of 9 and 8, not 16 and one alone.
    size = -(-len(scanned) // -(-len(scanned) // size)) if scanned else size
    batches = []  # (defined, namespaced, declared, members)
    for f, (own, namespaced, seen) in scanned:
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


def clashes(path, others, headers):
    """Why a file that could be batched meets a clash with each other file of
    its target: {name: [other files]}."""
    own, namespaced, seen = scan(path, headers)
    found = {}
    for other in others:
        theirs = scan(other, headers)
        if theirs is None:
            continue
        their_own, their_namespaced, their_seen = theirs
        for name in ((own & (their_own | their_seen)) | (namespaced & their_seen)
                     | (seen & (their_own | their_namespaced))):
            found.setdefault(name, []).append(os.path.basename(other))
    return found


def read_targets(source):
    targets = []
    with open(source, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split(";")
            if len(parts) >= 3:
                targets.append((parts[0], parts[1:]))
    return targets


def why(targets, size, headers, uses, root):
    """Prints each file compiled on its own, with the reason."""
    count = 0
    for target, files in targets:
        batched = groups([p for p in files if uses[p] == 1], size, headers)
        for path in sorted(files):
            if path in batched:
                continue
            count += 1
            text = read_text(path) or ""
            outside = own_namespace(strip_code(text), os.path.splitext(os.path.basename(path))[0])[0]
            alone = alone_reason(text, headers, outside)
            if uses[path] > 1:
                reason = f"compiled into {uses[path]} targets of one folder"
            elif alone:
                reason = alone
            else:
                found = clashes(path, [p for p in files if p != path and uses[p] == 1], headers)
                if found:
                    reason = "clashes: " + "; ".join(
                        f"{name} with {', '.join(sorted(others))}" for name, others in sorted(found.items()))
                else:
                    reason = "no clash: no other file of its target was left to batch it with"
            print(f"{target} {os.path.relpath(path, root)}: {reason}")
    print(f"{count} files compiled on their own")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    arguments = sys.argv[1:]
    explain = arguments[:1] == ["--why"]
    if explain:
        arguments = arguments[1:]
    source = arguments[0]
    size_at = 1 if explain else 2
    size = int(arguments[size_at]) if len(arguments) > size_at else (16 if explain else 8)
    targets = read_targets(source)
    # A file compiled into two targets of one folder shares its group property
    # between them: it is compiled on its own in both.
    uses = {}
    for _, files in targets:
        for path in files:
            uses[path] = uses.get(path, 0) + 1
    headers = Headers(root)
    if explain:
        why(targets, size, headers, uses, root)
        return
    lines = []
    for target, files in targets:
        for path, group in groups([p for p in files if uses[p] == 1], size, headers).items():
            lines.append(f"{target}|{path}|{target}_{group}")
    with open(arguments[1], "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + ("\n" if lines else ""))


if __name__ == "__main__":
    main()
