#!/usr/bin/env python3
"""Renames game-layer identifiers and files from a table.

    tools/rename.py [--table tools/renames.txt] [--dry-run] [--root DIR]

Table lines (blank lines and '#' comments are skipped):
    Old New [flags]               every use of the identifier Old, in code and in comments
    Class::old new [flags]        a member (or enum value) of one class only, see below
    file old/path.h new/path.h    a file move (git mv); includes and CMake lists follow

A class-scoped entry renames `old`
    - after `Class::` (or after an alias `using X = ...Class;` in the same file, or after a
      class derived from Class),
    - bare inside the body of Class and of the classes derived from it, and inside the bodies
      of their out-of-line member functions,
    - after `.` or `->` on an object of that family. The object's class is read from the code
      (a declared variable or parameter, a field, `getComponent<T>()`, `T::instance.get()`,
      a range-for over such a list); where it cannot be read, the access is renamed only when
      no other class declares a member of that name, and is otherwise left and listed (~).
  A name can have an everywhere entry and class-scoped ones: the scoped ones decide first.

Flags:
    !      apply although New already names something (a deliberate merge of names)
    +      several entries give the same New on purpose (one meaning under two old spellings)
    ~      rename `.old` / `->old` anywhere although another class declares `old` too
    code   leave comments alone (an old name that is also a plain word)
    =      the class's GAME_COMPONENT name is a format: keep the old text as its typeName()

Edits src/ (not src/platform), tests/ (not tests/platform) and bench/. String and char
literals are never touched (raw strings included; a file whose literals would change is left
alone), nor are "quoted" words in comments; `#include "..."` lines change only for moved
files. A new name that already names something, in the game or in the engine, is a collision
and its entry is not applied; an old name the engine uses too is refused.

Renamed lines keep their layout: sorted include blocks and forward declarations stay sorted,
aligned trailing comments stay aligned, and a line the new names push past 110 columns is laid
out again by clang-format (that line only).

Running it again changes nothing: entries whose old name is gone are listed and skipped, files
already moved only get their stale includes fixed.
"""
import argparse
import bisect
import os
import re
import shutil
import subprocess
import sys
from collections import Counter, defaultdict

SOURCE_EXT = ('.h', '.hpp', '.cpp', '.cc', '.inl')
GAME_DIRS = ('src', 'tests', 'bench')
ENGINE_DIRS = ('src/platform', 'tests/platform')
IDENT = re.compile(r'\b[A-Za-z_][A-Za-z0-9_]*\b')
RAW_PREFIX = re.compile(r'^(?:u8|u|U|L)?R$')
INCLUDE = re.compile(r'[ \t]*#[ \t]*include\b')
OTHER = '<other>'  # a type the table knows is no game class
KEYWORDS = {'return', 'case', 'else', 'throw', 'co_return', 'co_await', 'co_yield', 'new', 'delete', 'sizeof',
            'goto', 'using', 'typename', 'template', 'namespace', 'operator', 'not', 'and', 'or', 'if', 'while',
            'for', 'switch', 'do', 'public', 'private', 'protected'}


# ---------------------------------------------------------------- lexing

def lex(text):
    """Splits C++ text into (kind, text) pieces: code, comment, string, char, include.
    Joining the pieces gives the text back unchanged."""
    out = []
    i, n, start = 0, len(text), 0
    line_start = True  # only blanks since the last newline

    def flush(upto):
        if upto > start:
            out.append(('code', text[start:upto]))

    while i < n:
        c = text[i]
        if line_start and c == '#' and INCLUDE.match(text, text.rfind('\n', 0, i) + 1):
            end = text.find('\n', i)
            end = n if end < 0 else end
            body = text[i:end]
            # a comment after the include stays a comment
            cuts = [p for p in (body.find('//'), body.find('/*')) if p > 0 and body.count('"', 0, p) % 2 == 0]
            cut = min(cuts) if cuts else len(body)
            flush(i)
            out.append(('include', body[:cut]))
            i = start = i + cut
            line_start = False
            continue
        if c == '\n':
            line_start = True
            i += 1
            continue
        if c in ' \t\r\f\v':
            i += 1
            continue
        line_start = False
        if text.startswith('//', i):
            end = i
            while True:  # a backslash-newline continues a line comment
                end = text.find('\n', end)
                if end < 0:
                    end = n
                    break
                if text[end - 1] == '\\':
                    end += 1
                    continue
                break
            flush(i)
            out.append(('comment', text[i:end]))
            i = start = end
            continue
        if text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            flush(i)
            out.append(('comment', text[i:end]))
            i = start = end
            continue
        if c == '"':
            run = word_before(text, i)
            if RAW_PREFIX.match(run):
                open_paren = text.find('(', i)
                delim = text[i + 1:open_paren]
                close = text.find(')' + delim + '"', open_paren)
                end = n if close < 0 else close + len(delim) + 2
            else:
                end = quoted_end(text, i, '"')
            flush(i)
            out.append(('string', text[i:end]))
            i = start = end
            continue
        if c == "'":
            if number_before(text, i):  # 1'000'000: a digit separator
                i += 1
                continue
            end = quoted_end(text, i, "'")
            flush(i)
            out.append(('char', text[i:end]))
            i = start = end
            continue
        i += 1
    flush(n)
    return out


def word_before(text, i):
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] == '_'):
        j -= 1
    return text[j:i]


def number_before(text, i):
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] in "_.'"):
        j -= 1
    return j < i and text[j].isdigit()


def quoted_end(text, i, quote):
    j, n = i + 1, len(text)
    while j < n:
        ch = text[j]
        if ch == '\\':
            j += 2
            continue
        if ch == quote or ch == '\n':
            return j + 1
        j += 1
    return n


def masked(pieces):
    """The code alone: every other piece blanked to spaces (newlines kept), same offsets."""
    return ''.join(t if k == 'code' else re.sub(r'[^\n]', ' ', t) for k, t in pieces)


def match_close(code, open_at, opener='{', closer='}'):
    depth = 0
    for j in range(open_at, len(code)):
        ch = code[j]
        if ch == opener:
            depth += 1
        elif ch == closer:
            depth -= 1
            if depth == 0:
                return j
    return len(code) - 1


# ---------------------------------------------------------------- the tree

def rel(path, root):
    return os.path.relpath(path, root).replace(os.sep, '/')


def is_engine(relpath):
    return any(relpath == d or relpath.startswith(d + '/') for d in ENGINE_DIRS)


def tracked_files(root):
    """Every file under the game folders, as paths relative to root."""
    files = []
    for d in GAME_DIRS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, d)):
            dirnames[:] = sorted(x for x in dirnames if not x.startswith('.') and x != 'build')
            for f in sorted(filenames):
                files.append(rel(os.path.join(dirpath, f), root))
    return files


def read(root, relpath):
    with open(os.path.join(root, relpath), encoding='utf-8') as f:
        return f.read()


def write(root, relpath, text):
    with open(os.path.join(root, relpath), 'w', encoding='utf-8') as f:
        f.write(text)


# ---------------------------------------------------------------- classes

class Source:
    """One lexed file with its code-only view and the class scopes found in it."""

    def __init__(self, path, text):
        self.path = path
        self.pieces = lex(text)
        self.code = masked(self.pieces)
        self.engine = is_engine(path)
        self.bodies = []    # (class name, start, end): class, struct and enum bodies
        self.methods = []   # (qualifier, start, end): out-of-line member function bodies
        self.bases = {}     # class name -> base names
        self.aliases = {}   # alias -> class name (using X = ...::Class;)
        self.find_scopes()

    def find_scopes(self):
        code = self.code
        for m in re.finditer(r'\b(?:class|struct|enum\s+class|enum\s+struct|enum)\s+(?:alignas\([^)]*\)\s*)?'
                             r'([A-Za-z_]\w*)\s*(?:final\s*)?(:[^;{()]*)?\{', code):
            name = m.group(1)
            open_at = m.end() - 1
            self.bodies.append((name, open_at, match_close(code, open_at)))
            if m.group(2) and not m.group(0).lstrip().startswith('enum'):
                bases = re.findall(r'(?:public|protected|private|virtual|\s|,|:)+(?:::)?((?:\w+::)*\w+)', m.group(2))
                self.bases[name] = [b.split('::')[-1] for b in bases]
        for m in re.finditer(r'\busing\s+([A-Za-z_]\w*)\s*=\s*(?:typename\s+)?(?:::)?((?:\w+::)*\w+)\s*;', code):
            self.aliases[m.group(1)] = m.group(2).split('::')[-1]
        for m in re.finditer(r'\b([A-Za-z_]\w*)\s*::\s*~?([A-Za-z_]\w*)\s*\(', code):
            end = self.definition_body(m.end() - 1)
            if end:
                self.methods.append((m.group(1), m.start(), end))
        # a test body is a member function of a class derived from its fixture
        for m in re.finditer(r'\bTEST_[FP]\s*\(\s*([A-Za-z_]\w*)\s*,\s*\w+\s*\)\s*\{', code):
            self.methods.append((m.group(1), m.start(), match_close(code, m.end() - 1)))

    def definition_body(self, paren_at):
        """For `Q::name(` at paren_at: the end of the function body when this is a definition."""
        code = self.code
        close = match_close(code, paren_at, '(', ')')
        j = close + 1
        n = len(code)
        while j < n:
            while j < n and code[j].isspace():
                j += 1
            if j >= n:
                return None
            ch = code[j]
            if ch == '{':
                return match_close(code, j)
            if ch in ';,)=' and not code.startswith('->', j):
                return None
            if ch == ':' and not code.startswith('::', j):
                # a constructor's initialiser list: name(...) or name{...}, comma separated
                j += 1
                while True:
                    m = re.compile(r'\s*(?:\w+::)*\w+(?:<[^<>]*>)?\s*').match(code, j)
                    if not m:
                        return None
                    j = m.end()
                    if j < n and code[j] in '({':
                        j = match_close(code, j, code[j], ')' if code[j] == '(' else '}') + 1
                    while j < n and code[j].isspace():
                        j += 1
                    if j < n and code[j] == ',':
                        j += 1
                        continue
                    break
                continue
            if ch == '(':
                j = match_close(code, j, '(', ')') + 1
                continue
            if ch == '[':
                j = match_close(code, j, '[', ']') + 1
                continue
            j += 1  # const, noexcept, override, -> type, ...


class Model:
    def __init__(self, sources):
        self.sources = sources
        self.bases = defaultdict(set)
        for s in sources.values():
            for cls, bs in s.bases.items():
                self.bases[cls].update(bs)
        self.derived = defaultdict(set)
        for cls, bs in self.bases.items():
            for b in bs:
                self.derived[b].add(cls)

    def family(self, cls):
        """The class and every class derived from it."""
        out, todo = set(), [cls]
        while todo:
            c = todo.pop()
            if c not in out:
                out.add(c)
                todo.extend(self.derived.get(c, ()))
        return out

    def ancestors(self, cls):
        out, todo = set(), list(self.bases.get(cls, ()))
        while todo:
            c = todo.pop()
            if c not in out:
                out.add(c)
                todo.extend(self.bases.get(c, ()))
        return out

    # ---- a small type inference for `x->member` / `x.member`, enough to tell classes apart

    def build_fields(self):
        """Class -> {member name: (the type it refers to, whether it is a handle)}, from the class
        bodies. The type is a game class, or OTHER for anything else."""
        self.classes = set()
        for src in self.sources.values():
            self.classes.update(name for name, _, _ in src.bodies)
        self.fields = defaultdict(dict)
        for src in self.sources.values():
            for name, a, b in src.bodies:
                body = re.sub(r'\bGAME_COMPONENT\s*\([^)]*\)', ';', self.depth_one(src.code, a, b))
                for statement in body.split(';'):
                    statement = re.sub(r'\b(?:public|protected|private)\s*:(?!:)', ' ', statement).strip()
                    statement = re.sub(r'^(?:static|inline|constexpr|mutable|virtual|const|\s)+', '', statement)
                    if not statement or statement.startswith(('using', 'friend', 'enum', 'template')):
                        continue
                    if '(' in statement:
                        m = re.match(r'(.*?)\b([A-Za-z_]\w*)\s*\(', statement, re.S)
                        if m and m.group(1).strip():
                            self.fields[name].setdefault(m.group(2), self.describe(m.group(1)))
                        continue
                    parts = self.split_top(statement)
                    first = re.sub(r'\s*(?:=.*|\{.*)$', '', parts[0], flags=re.S)
                    m = re.match(r'(.*\W)([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*$', first, re.S)
                    if not m or not re.search(r'\w', m.group(1)):
                        continue
                    t = self.describe(m.group(1))
                    self.fields[name].setdefault(m.group(2), t)
                    for part in parts[1:]:
                        n = re.match(r'\s*([A-Za-z_]\w*)', part)
                        if n:
                            self.fields[name].setdefault(n.group(1), t)

    def describe(self, type_text):
        """(class or OTHER, handle?) for a declared type."""
        t = self.class_in(type_text) or OTHER
        handle = bool(re.search(r'\*|\b(?:Ref|shared_ptr|unique_ptr|weak_ptr|vector|optional|array|span|map)\b',
                                type_text)) and t != OTHER
        return (t, handle)

    @staticmethod
    def split_top(statement):
        """Splits at commas outside <>, () and {}."""
        parts, depth, last = [], 0, 0
        for k, ch in enumerate(statement):
            if ch in '<({':
                depth += 1
            elif ch in '>)}':
                depth -= 1
            elif ch == ',' and depth == 0:
                parts.append(statement[last:k])
                last = k + 1
        parts.append(statement[last:])
        return parts

    @staticmethod
    def depth_one(code, a, b):
        """The class body with nested braces blanked, so only its own declarations remain."""
        out, depth = [], 0
        for ch in code[a + 1:b]:
            if ch == '{':
                depth += 1
                out.append(' ')
            elif ch == '}':
                depth -= 1
                out.append(';' if depth == 0 else ' ')
            else:
                out.append(ch if depth == 0 or ch == '\n' else ' ')
        return ''.join(out)

    def class_in(self, type_text):
        """The last known class named in a type (Ref<T>, std::vector<Ref<T>>, T*, ...)."""
        names = [w for w in re.findall(r'[A-Za-z_]\w*', type_text) if w in self.classes]
        return names[-1] if names else None

    def member_type(self, owner, name):
        seen = set()
        todo = [owner]
        while todo:
            c = todo.pop(0)
            if c in seen:
                continue
            seen.add(c)
            if name in self.fields.get(c, {}):
                return self.fields[c][name]
            todo.extend(self.bases.get(c, ()))
        return None

    def enclosing_class(self, source, at):
        best = None
        for name, a, b in source.bodies:
            if a <= at <= b and (best is None or a > best[1]):
                best = (name, a)
        for q, a, b in source.methods:
            if a <= at <= b and (best is None or a > best[1]):
                best = (q, a)
        return best[0] if best else None

    def access_owner(self, source, op_at, arrow):
        """The class whose member follows the operator at op_at: a game class, OTHER or None."""
        t = self.type_before(source, op_at)
        if not t:
            return None
        cls, handle = t
        if cls == OTHER:
            return OTHER
        if not arrow and handle:
            return OTHER  # handle.reset(), ref.get(): the wrapper's own members
        return cls

    def type_before(self, source, end, depth=0):
        """(class or OTHER, handle?) of the postfix expression that ends at `end`, or None."""
        code = source.code
        if depth > 8:
            return None
        j = end
        while j > 0 and code[j - 1] in ' \t\r\n':
            j -= 1
        if j == 0:
            return None
        ch = code[j - 1]
        if ch == ')':
            open_at = self.open_of(code, j - 1, '(', ')')
            if open_at is None:
                return None
            k = open_at
            while k > 0 and code[k - 1] in ' \t':
                k -= 1
            if k > 0 and code[k - 1] == '>':  # f<T>(...): a look-up by type
                lt = self.open_of(code, k - 1, '<', '>')
                if lt is not None:
                    t = self.class_in(code[lt:k])
                    if t:
                        return (t, True)
                    k = lt
            m = re.search(r'([A-Za-z_]\w*)\s*$', code[:k])
            if not m:
                return None
            callee = m.group(1)
            how, q = preceding(code, m.start(1))
            if callee == 'get' and how in ('.', '->'):
                inner = self.type_before(source, self.operator_start(code, m.start(1)), depth + 1)
                return (inner[0], True) if inner else None
            if how in ('.', '->'):
                owner = self.type_before(source, self.operator_start(code, m.start(1)), depth + 1)
                owner = owner[0] if owner else None
            elif how == '::':
                owner = source.aliases.get(q, q)
            else:
                owner = self.enclosing_class(source, end)
            if not owner or owner == OTHER:
                return None
            return self.member_type(owner, callee)
        if ch == ']':
            open_at = self.open_of(code, j - 1, '[', ']')
            inner = self.type_before(source, open_at, depth + 1) if open_at is not None else None
            return (inner[0], True) if inner else None
        m = re.search(r'([A-Za-z_]\w*)$', code[:j])
        if not m:
            return None
        name = m.group(1)
        if name == 'this':
            c = self.enclosing_class(source, end)
            return (c, True) if c else None
        how, q = preceding(code, m.start(1))
        if how in ('.', '->'):
            owner = self.type_before(source, self.operator_start(code, m.start(1)), depth + 1)
            if not owner or owner[0] == OTHER:
                return owner
            return self.member_type(owner[0], name)
        if how == '::':
            return self.member_type(source.aliases.get(q, q), name)
        local = self.local_type(source, name, m.start(1), depth)
        if local is not False:
            return local
        owner = self.enclosing_class(source, end)
        return self.member_type(owner, name) if owner else None

    def local_type(self, source, name, at, depth):
        """The type of the nearest declaration of `name` before `at`; False when none is found."""
        code = source.code
        head = re.compile(r'([\w:]+(?:\s*<[^;{}()<>]*(?:<[^;{}()<>]*>)?[^;{}()<>]*>)?\s*[*&]*)\s*$')
        found = None
        base = max(0, at - 20000)
        for m in reversed(list(re.finditer(r'\b' + re.escape(name) + r'\b', code[base:at]))):
            pos = base + m.start()
            after = code[pos + len(name):pos + len(name) + 40].lstrip()
            if not after or after[0] not in '=;,)({:[' or after.startswith(('::', '==')):
                continue
            if preceding(code, pos)[0] is not None:
                continue
            before = code[max(0, pos - 160):pos].rstrip()
            if before.endswith(','):
                # a later declarator: the type stands at the start of the statement
                stmt = max(code.rfind(';', 0, pos), code.rfind('{', 0, pos), code.rfind('}', 0, pos)) + 1
                if code.count('(', stmt, pos) > code.count(')', stmt, pos) and \
                        not re.match(r'\s*for\s*\(', code[stmt:pos]):
                    continue  # an argument of a call, not a declarator
                h = re.match(r'\s*((?:const\s+)?[\w:]+(?:\s*<[^;{}()]*>)?\s*[*&]*)\s*[A-Za-z_]', code[stmt:pos])
                if not h or re.search(r'\b(?:return|if|while|for)\b', code[stmt:pos]):
                    continue
                found = (h.group(1), pos + len(name), after)
                break
            h = head.search(code, max(0, pos - 160), pos)
            if not h:
                continue
            words = re.findall(r'[A-Za-z_]\w*', h.group(1))
            if not words or words[-1] in KEYWORDS or words[0] in KEYWORDS:
                continue
            if preceding(code, h.start(1))[0] in ('.', '->'):
                continue
            found = (h.group(1), pos + len(name), after)
            break
        if not found:
            return False
        type_text, name_end, after = found
        t = self.class_in(type_text)
        if t:
            return (t, bool(re.search(r'\*|\b(?:Ref|\w*_ptr|vector|optional|array)\b', type_text)))
        if re.search(r'\bauto\b', type_text):
            if after.startswith(':') and not after.startswith('::'):
                # for (auto* x : list) or for (auto* x : {a, b})
                colon = code.index(':', name_end)
                close = self.close_of(code, colon)
                if close is None:
                    return None
                text = code[colon + 1:close].strip()
                if text.startswith('{'):
                    first = self.split_top(text[1:-1])[0]
                    cut = colon + 1 + code[colon + 1:close].index(first.strip()) + len(first.strip())
                    inner = self.type_before(source, cut, depth + 1)
                else:
                    inner = self.type_before(source, close, depth + 1)
                return (inner[0], True) if inner else None
            rhs = re.match(r'\s*=\s*([^;]*)', code[name_end:])
            if rhs:
                text = rhs.group(1)
                g = re.search(r'\b(?:getComponent\w*|addComponent|findObjectOfType|findObjectsOfType|get)\s*<\s*'
                              r'(?:::)?(?:\w+::)*(\w+)\s*>', text)
                if g and g.group(1) in self.classes:
                    return (g.group(1), True)
                cut = name_end + rhs.start(1) + len(text.rstrip())
                return self.type_before(source, cut, depth + 1)
            return None
        return (OTHER, False)

    @staticmethod
    def close_of(code, colon):
        """The `)` that closes the range-for whose `:` is at colon."""
        depth = 0
        for k in range(colon, len(code)):
            if code[k] in '({[':
                depth += 1
            elif code[k] in ')}]':
                if depth == 0:
                    return k
                depth -= 1
        return None

    @staticmethod
    def open_of(code, close_at, opener, closer):
        depth = 0
        for k in range(close_at, -1, -1):
            if code[k] == closer:
                depth += 1
            elif code[k] == opener:
                depth -= 1
                if depth == 0:
                    return k
        return None

    @staticmethod
    def operator_start(code, name_at):
        j = name_at
        while j > 0 and code[j - 1] in ' \t\r\n':
            j -= 1
        if code[j - 1] == '.':
            return j - 1
        if code[j - 2:j] in ('->', '::'):
            return j - 2
        return j

    def ranges(self, source, classes):
        return [(a, b) for name, a, b in source.bodies if name in classes] + \
               [(a, b) for q, a, b in source.methods if q in classes]

    def declared_in_others(self, member, family, limit=4):
        """Where a class outside `family` declares something called `member` (game code)."""
        decl = re.compile(r'(\w+|>|\*|&|\])\s*[*&]*\s*\b(' + re.escape(member) + r')\b\s*(?=[;={\[(,:)]|$)', re.M)
        hits = []
        for s in self.sources.values():
            if s.engine:
                continue
            for name, a, b in s.bodies:
                if name in family:
                    continue
                body = s.code[a:b]
                for m in decl.finditer(body):
                    if m.group(1) in KEYWORDS or body[m.end():m.end() + 2] == '::':
                        continue
                    if preceding(body, m.start(2))[0] in ('.', '->', '::'):
                        continue
                    line = s.code.count('\n', 0, a + m.start()) + 1
                    hits.append(f'{s.path}:{line} ({name})')
                    break
                if len(hits) >= limit:
                    return hits
        return hits

    def identifiers_in(self, source, ranges):
        """The names used bare (not after ., -> or ::) inside the ranges."""
        found = set()
        for a, b in ranges:
            for m in IDENT.finditer(source.code, a, b + 1):
                if m.group(0) not in found and preceding(source.code, m.start())[0] is None:
                    found.add(m.group(0))
        return found


# ---------------------------------------------------------------- the table

class Entry:
    def __init__(self, old, new, flags, line, cls=None):
        self.old, self.new, self.flags, self.line, self.cls = old, new, flags, line, cls
        self.count = 0
        self.comment_count = 0
        self.family = set()
        self.access = True

    @property
    def label(self):
        return f'{self.cls}::{self.old}' if self.cls else self.old


def load_table(path):
    names, moves, errors = [], [], []
    for number, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        parts = line.split()
        if parts[0] == 'file':
            if len(parts) != 3:
                errors.append(f'{path}:{number}: "file old new" takes two paths')
            else:
                moves.append((parts[1], parts[2], number))
            continue
        if len(parts) < 2:
            errors.append(f'{path}:{number}: needs "Old New"')
            continue
        old, new, flags = parts[0], parts[1], set(parts[2:])
        bad = flags - {'!', '+', '~', 'code', '='}
        if bad:
            errors.append(f'{path}:{number}: unknown flags {sorted(bad)}')
        cls = None
        if '::' in old:
            cls, old = old.split('::', 1)
        for name in [x for x in (cls, old, new) if x is not None]:
            if not re.fullmatch(r'[A-Za-z_][A-Za-z0-9_]*', name):
                errors.append(f'{path}:{number}: {name!r} is not an identifier')
        names.append(Entry(old, new, flags, number, cls))
    labels = Counter(e.label for e in names)
    for label, k in labels.items():
        if k > 1:
            errors.append(f'{label} is listed {k} times')
    olds = {e.old for e in names}
    for e in names:
        if e.new in olds:
            # A -> B and B -> C would not settle: a second run would move A on to C
            errors.append(f'line {e.line}: {e.label} -> {e.new}, but {e.new} is itself renamed')
    return names, moves, errors


# ---------------------------------------------------------------- deciding

def preceding(code, at):
    """What stands before offset `at`, blanks skipped: ('.', None), ('->', None),
    ('::', qualifier or None), or (None, None)."""
    j = at - 1
    while j >= 0 and code[j] in ' \t\r\n':
        j -= 1
    if j >= 0 and code[j] == '.' and not (j > 0 and code[j - 1] == '.'):
        return '.', None
    if j >= 1 and code[j - 1:j + 1] == '->':
        return '->', None
    if j >= 1 and code[j - 1:j + 1] == '::':
        k = j - 2
        while k >= 0 and code[k] in ' \t':
            k -= 1
        m = re.search(r'([A-Za-z_]\w*)$', code[:k + 1])
        q = m.group(1) if m else None
        if q == 'template':
            q = None
        return '::', q
    return None, None


def inside(ranges, at):
    return any(a <= at <= b for a, b in ranges)


def plan_file(source, model, global_map, scoped_by_name, scoped_ranges, report):
    """Replacement for every renamed token of one file: {offset: (old length, new)}.
    A class-scoped entry decides first; where none applies, the everywhere entry does."""
    edits = {}
    code = source.code
    offset = 0

    def line_of(at):
        return code.count('\n', 0, at) + 1

    for kind, text in source.pieces:
        if kind in ('code', 'comment'):
            # a comment's "quoted" words are texts (object, template, key names): they stay
            quoted = [q.span() for q in re.finditer(r'"[^"\n]*"', text)] if kind == 'comment' else []
            for m in IDENT.finditer(text):
                word = m.group(0)
                at = offset + m.start()
                if quoted and any(a < m.start() < b for a, b in quoted):
                    continue
                chosen = []
                entries = scoped_by_name.get(word, ())
                if entries and kind == 'comment':
                    qual = re.search(r'(\w+)\s*::\s*$', text[:m.start()])
                    q = qual.group(1) if qual else None
                    chosen = [e for e in entries
                              if (q and (q in e.family or source.aliases.get(q) in e.family))
                              or (not q and 'code' not in e.flags
                                  and inside(scoped_ranges[id(e)].get(source.path, ()), at))]
                elif entries:
                    how, q = preceding(code, at)
                    if how == '::':
                        chosen = [e for e in entries if q in e.family or source.aliases.get(q) in e.family]
                    elif how in ('.', '->'):
                        owner = model.access_owner(source, Model.operator_start(code, at), how == '->')
                        if owner:
                            chosen = [e for e in entries if owner in e.family]
                        else:
                            chosen = [e for e in entries if e.access]
                        if len({e.new for e in chosen}) == 1:
                            chosen = chosen[:1]
                        if len(chosen) > 1:
                            report['ambiguous'].append(f'{source.path}:{line_of(at)}: {how}{word} (one of '
                                                       f'{", ".join(e.label for e in chosen)})')
                            continue
                        if not chosen and word not in global_map:
                            if not owner:
                                report['ambiguous'].append(f'{source.path}:{line_of(at)}: {how}{word} left as it is '
                                                           f'(its object\'s class is not clear)')
                            continue
                    else:
                        chosen = [e for e in entries if inside(scoped_ranges[id(e)].get(source.path, ()), at)]
                        if len({e.new for e in chosen}) == 1:
                            chosen = chosen[:1]
                    if len(chosen) > 1:
                        report['ambiguous'].append(f'{source.path}:{line_of(at)}: {word} is in the scope of '
                                                   f'{", ".join(e.label for e in chosen)}')
                        continue
                if len(chosen) == 1:
                    e = chosen[0]
                elif word in global_map:
                    e = global_map[word]
                    if kind == 'comment' and 'code' in e.flags:
                        continue
                else:
                    continue
                if kind == 'comment':
                    e.comment_count += 1
                else:
                    e.count += 1
                edits[at] = (len(word), e.new)
        offset += len(text)
    return edits


def apply_edits(text, edits):
    out, last = [], 0
    for at in sorted(edits):
        length, new = edits[at]
        out.append(text[last:at])
        out.append(new)
        last = at + length
    out.append(text[last:])
    return ''.join(out)


# ---------------------------------------------------------------- tidying the changed lines

COLUMN_LIMIT = 110  # .clang-format


def trailing_comments(text):
    """Line index -> (column where a trailing // comment starts, column where its code ends)."""
    out = {}
    offset = 0
    line_starts = [0] + [m.end() for m in re.finditer('\n', text)]
    for kind, piece in lex(text):
        if kind == 'comment' and piece.startswith('//'):
            line = bisect.bisect_right(line_starts, offset) - 1
            before = text[line_starts[line]:offset]
            if before.strip():
                out[line] = (offset - line_starts[line], len(before.rstrip()))
        offset += len(piece)
    return out


def tidy(old, new, path, long_lines):
    """Keeps what the renaming shifted in line: sorted include blocks stay sorted, aligned
    trailing comments stay aligned. Lines correspond one to one (a rename adds none)."""
    old_lines, new_lines = old.split('\n'), new.split('\n')
    if len(old_lines) != len(new_lines):
        return new
    changed = [a != b for a, b in zip(old_lines, new_lines)]
    # include blocks
    k = 0
    while k < len(new_lines):
        if new_lines[k].startswith('#include "'):
            end = k
            while end < len(new_lines) and new_lines[end].startswith('#include "'):
                end += 1
            if any(changed[k:end]) and old_lines[k:end] == sorted(old_lines[k:end]):
                new_lines[k:end] = sorted(new_lines[k:end])
            k = end
        else:
            k += 1
    # forward declarations
    k = 0
    while k < len(new_lines):
        if re.match(r'(?:class|struct) \w+;$', new_lines[k]):
            end = k
            while end < len(new_lines) and re.match(r'(?:class|struct) \w+;$', new_lines[end]):
                end += 1
            if any(changed[k:end]) and old_lines[k:end] == sorted(old_lines[k:end]):
                new_lines[k:end] = sorted(new_lines[k:end])
            k = end
        else:
            k += 1
    # aligned trailing comments: lines (at most one comment-less line apart) whose comments
    # started in the same column keep a common column
    before = trailing_comments(old)
    after = trailing_comments('\n'.join(new_lines))
    lines = [g for g in sorted(before) if g in after]
    k = 0
    while k < len(lines):
        end = k
        while end + 1 < len(lines) and lines[end + 1] - lines[end] <= 2 \
                and before[lines[end + 1]][0] == before[lines[k]][0]:
            end += 1
        group = lines[k:end + 1]
        if len(group) > 1 and any(changed[g] for g in group):
            old_col = before[group[0]][0]
            tight = old_col == max(before[g][1] for g in group) + 1
            need = max(after[g][1] for g in group) + 1
            col = need if tight else max(old_col, need)
            for g in group:
                col_now, code_end = after[g]
                line = new_lines[g]
                new_lines[g] = line[:code_end] + ' ' * (col - code_end) + line[col_now:]
        k = end + 1
    for g, line in enumerate(new_lines):
        if changed[g] and len(line) > COLUMN_LIMIT >= len(old_lines[g]):
            long_lines.append((path, g + 1, len(line)))
    return '\n'.join(new_lines)


def wrap_long_lines(root, long_lines, dry_run):
    """Lines the new names took past the limit are laid out again by clang-format, those lines only."""
    if not long_lines:
        return
    tool = shutil.which('clang-format')
    print(f'== lines the new names took past {COLUMN_LIMIT} columns'
          + (': wrapped by clang-format (those lines only)' if tool and not dry_run else ''))
    by_file = defaultdict(list)
    for path, line, width in long_lines:
        print(f'   {path}:{line}: {width} columns')
        by_file[path].append(line)
    if not tool or dry_run:
        if not tool:
            print('   clang-format is not installed: wrap them by hand')
        return
    for path, lines in by_file.items():
        subprocess.run([tool, '-i', '--style=file'] + [f'--lines={n}:{n}' for n in lines] + [path], cwd=root,
                       check=True)


# ---------------------------------------------------------------- file moves

def include_bases(including):
    return [os.path.dirname(including), 'src', 'tests', 'bench']


def resolve_include(spelling, including, root, moves):
    """The repo path an include spelling reaches and the folder it is spelt from. A spelling
    of a file an earlier run moved away still resolves to its old path."""
    olds = {old for old, _ in moves}
    for base in include_bases(including):
        candidate = os.path.normpath(os.path.join(base, spelling)).replace(os.sep, '/')
        if os.path.exists(os.path.join(root, candidate)) or candidate in olds:
            return candidate, base
    return None, None


def plan_moves(root, moves):
    done, todo = [], []
    for old, new, number in moves:
        old_there = os.path.exists(os.path.join(root, old))
        new_there = os.path.exists(os.path.join(root, new))
        if not old_there and new_there:
            done.append((old, new))  # moved by an earlier run: stale includes are still fixed
        elif not old_there:
            print(f'  skip file {old}: gone')
        elif new_there:
            print(f'  COLLISION file {old} -> {new}: the target exists; not moved')
        else:
            todo.append((old, new))
    return done, todo


def include_rewrites(root, sources, moves, new_of):
    """For every game file, the include spellings to rewrite (spelling -> new spelling)."""
    target_of = dict(moves)
    result = {}
    for f, s in sources.items():
        if s.engine:
            continue
        table = {}
        for kind, text in s.pieces:
            if kind != 'include':
                continue
            m = re.search(r'"([^"]+)"', text)
            if not m:
                continue
            spelling = m.group(1)
            target, base = resolve_include(spelling, f, root, moves)
            if target not in target_of:
                continue
            if base == os.path.dirname(f):
                base = os.path.dirname(new_of.get(f, f))  # spelt from the includer's own folder
            table[spelling] = os.path.relpath(target_of[target], base).replace(os.sep, '/')
        if table:
            result[f] = table
    return result


def cmake_rewrite(text, cmake_dir, moves):
    count = 0
    for old, new in moves:
        forms = []
        if old.startswith(cmake_dir + '/'):
            forms.append((old[len(cmake_dir) + 1:], os.path.relpath(new, cmake_dir).replace(os.sep, '/')))
        for var in ('PROJECT_SOURCE_DIR', 'CMAKE_SOURCE_DIR'):
            forms.append(('${' + var + '}/' + old, '${' + var + '}/' + new))
        for before, after in forms:
            pattern = re.compile(r'(?:(?<=\$\{CMAKE_CURRENT_SOURCE_DIR\}/)|(?<![\w./${}-]))' + re.escape(before)
                                 + r'(?![\w.])')
            text, k = pattern.subn(lambda _m: after, text)
            count += k
    return text, count


# ---------------------------------------------------------------- main

def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--table', default='tools/renames.txt')
    ap.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                    help='the repository (default: the one this tool is in)')
    ap.add_argument('--dry-run', action='store_true', help='report only, change nothing')
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    table = args.table if os.path.isabs(args.table) else os.path.join(root, args.table)

    entries, moves, errors = load_table(table)
    if errors:
        for e in errors:
            print('TABLE ERROR', e)
        return 2

    files = tracked_files(root)
    sources = {f: Source(f, read(root, f)) for f in files if f.endswith(SOURCE_EXT)}
    model = Model(sources)
    model.build_fields()
    game_code, game_comment, engine_code = Counter(), Counter(), Counter()
    for s in sources.values():
        for kind, text in s.pieces:
            if kind == 'code':
                (engine_code if s.engine else game_code).update(IDENT.findall(text))
            elif kind == 'comment' and not s.engine:
                game_comment.update(IDENT.findall(re.sub(r'"[^"\n]*"', ' ', text)))
    all_code = game_code + engine_code
    named = {}
    for f, s in sources.items():
        if not s.engine:
            for m in re.finditer(r'\bGAME_COMPONENT\s*\(\s*([A-Za-z_]\w*)\s*\)', s.code):
                named.setdefault(m.group(1), f)

    print('== identifiers')
    global_map, scoped = {}, []
    new_count = Counter(e.new for e in entries)
    for e in entries:
        if e.cls:
            if check_scoped(e, model, sources, game_code, game_comment, new_count, entries):
                scoped.append(e)
            continue
        if game_code[e.old] == 0 and game_comment[e.old] == 0:
            print(f'  skip {e.old}: gone')
            continue
        if engine_code[e.old]:
            print(f'  REFUSED {e.old} -> {e.new}: {e.old} is also an engine name (src/platform); '
                  f'rename it as Class::{e.old} instead')
            continue
        if all_code[e.new] and not report_clash(e, f'{e.new} already names something ({all_code[e.new]} uses)', '!'):
            continue
        if new_count[e.new] > 1 and not report_clash(
                e, f'{e.new} is also the new name of '
                + ', '.join(x.label for x in entries if x.new == e.new and x is not e), '+'):
            continue
        if e.old in named and '=' in e.flags:
            print(f'  {e.old}: GAME_COMPONENT name kept as "{e.old}" (marked =)')
        global_map[e.old] = e

    scoped_by_name = defaultdict(list)
    scoped_ranges = {}
    for e in scoped:
        scoped_by_name[e.old].append(e)
        scoped_ranges[id(e)] = {f: model.ranges(s, e.family) for f, s in sources.items() if not s.engine}

    renamed_components = [e for e in global_map.values() if e.old in named and '=' not in e.flags]
    if renamed_components:
        print(f'== GAME_COMPONENT: {len(renamed_components)} renamed classes change their typeName() text')
        uses = type_name_uses(sources)
        if uses:
            print('  WARNING typeName() is read outside a log line; check these before renaming components:')
            for u in uses:
                print('   ', u)
        else:
            print('  typeName() is read only by log lines (and the engine\'s describe() for log lines): '
                  'no stored or looked-up text changes')
    keep_names = {e.old for e in global_map.values() if '=' in e.flags and e.old in named}
    if keep_names and not macro_available(sources):
        print('  REFUSED the = entries: the engine has no GAME_COMPONENT_NAMED(Type, "name") yet; '
              'add it beside GAME_COMPONENT first')
        for old in keep_names:
            del global_map[old]
        keep_names = set()

    # ---- plan every edit on the text as it is now
    report = defaultdict(list)
    plans = {}
    for f, s in sources.items():
        if s.engine:
            continue
        plans[f] = plan_file(s, model, global_map, scoped_by_name, scoped_ranges, report)

    done, todo = plan_moves(root, moves)
    # a file named after a class whose rename was not applied keeps its name too
    held = {e.old for e in entries if not e.cls} - set(global_map)
    for old, new in list(todo):
        stem = os.path.splitext(os.path.basename(old))[0]
        if stem in held or (stem.endswith('Test') and stem[:-4] in held):
            print(f'  skip file {old}: {stem} keeps its name (its entry was not applied)')
            todo.remove((old, new))
    new_of = dict(todo)
    rewrites = include_rewrites(root, sources, done + todo, new_of)
    print(f'== files: {len(todo)} to move, {len(done)} already moved')
    for old, new in todo:
        print(f'  move {old} -> {new}')
        if not args.dry_run:
            os.makedirs(os.path.dirname(os.path.join(root, new)), exist_ok=True)
            subprocess.run(['git', 'mv', old, new], cwd=root, check=True)
    moved_from = {o for o, _ in done + todo}
    for f in files:
        stem = os.path.splitext(os.path.basename(f))[0]
        stem = stem[:-4] if stem.endswith('Test') else stem
        if stem in global_map and f not in moved_from and not is_engine(f):
            print(f'  note: {f} is named after {stem}, which is renamed, and has no file line')

    changed, include_count = 0, 0
    long_lines = []
    for f in files:
        if is_engine(f):
            continue
        path_now = f if args.dry_run else new_of.get(f, f)
        if os.path.basename(f) == 'CMakeLists.txt':
            out, k = cmake_rewrite(read(root, path_now), os.path.dirname(f), done + todo)
            if k:
                include_count += k
                changed += 1
                if not args.dry_run:
                    write(root, path_now, out)
            continue
        s = sources.get(f)
        if s is None:
            continue
        text = ''.join(t for _, t in s.pieces)
        edits = dict(plans[f])
        if keep_names:
            for m in re.finditer(r'\bGAME_COMPONENT\s*\(\s*([A-Za-z_]\w*)\s*\)', s.code):
                if m.group(1) in keep_names:
                    for at in [a for a in edits if m.start() <= a < m.end()]:
                        del edits[at]
                    edits[m.start()] = (m.end() - m.start(),
                                        f'GAME_COMPONENT_NAMED({global_map[m.group(1)].new}, "{m.group(1)}")')
        if f in rewrites:
            offset = 0
            for kind, piece in s.pieces:
                if kind == 'include':
                    m = re.search(r'"([^"]+)"', piece)
                    if m and m.group(1) in rewrites[f]:
                        edits[offset + m.start(1)] = (len(m.group(1)), rewrites[f][m.group(1)])
                        include_count += 1
                offset += len(piece)
        if edits:
            new_text = tidy(text, apply_edits(text, edits), path_now, long_lines)
            literals = [t for k, t in s.pieces if k in ('string', 'char')]
            if [t for k, t in lex(new_text) if k in ('string', 'char')] != literals:
                print(f'INTERNAL ERROR: the edit of {f} would change a string or char literal; file left alone')
                continue
            if new_text != text:
                changed += 1
                if not args.dry_run:
                    write(root, path_now, new_text)

    print('== summary (code + comments)')
    for e in sorted(list(global_map.values()) + scoped, key=lambda x: x.line):
        print(f'  {e.label:40} -> {e.new:28} {e.count:5} + {e.comment_count} in comments')
    print(f'  includes / CMake paths rewritten: {include_count}; files changed: {changed}'
          + (' (dry run: nothing written)' if args.dry_run else ''))
    wrap_long_lines(root, long_lines, args.dry_run)
    if report['ambiguous']:
        print('== left as they are (decide by hand, or mark the entry ~):')
        for line in report['ambiguous']:
            print('  ', line)
    report_strings(sources, global_map, scoped, {} if args.dry_run else new_of)
    return 0


def report_clash(e, clash, flag):
    if flag in e.flags:
        print(f'  {e.label} -> {e.new} (marked {flag}): {clash}')
        return True
    print(f'  COLLISION {e.label} -> {e.new}: {clash} -- not applied (mark {flag} to apply)')
    return False


def check_scoped(e, model, sources, game_code, game_comment, new_count, entries):
    e.family = model.family(e.cls)
    declared = any(name == e.cls for s in sources.values() if not s.engine for name, _, _ in s.bodies)
    if not declared:
        print(f'  skip {e.label}: class {e.cls} is gone')
        return False
    if game_code[e.old] == 0 and game_comment[e.old] == 0:
        print(f'  skip {e.label}: gone')
        return False
    # the new name must not meet anything already visible inside the class family
    inner = set()
    for s in sources.values():
        if not s.engine:
            inner |= model.identifiers_in(s, model.ranges(s, e.family))
    if e.old not in inner:
        print(f'  skip {e.label}: gone from {e.cls}')
        return False
    clash = []
    if e.new in inner:
        clash.append(f'{e.new} is already used inside {e.cls}')
    for base in model.ancestors(e.cls):
        for s in sources.values():
            for name, a, b in s.bodies:
                if name == base and re.search(r'\b' + re.escape(e.new) + r'\b', s.code[a:b]):
                    clash.append(f'{e.new} is a member of the base class {base}')
                    break
    if clash and not report_clash(e, '; '.join(sorted(set(clash))), '!'):
        return False
    if new_count[e.new] > 1:
        others = [x for x in entries if x.new == e.new and x is not e]
        if any(not x.cls or x.cls in e.family or e.cls in model.family(x.cls) for x in others) and \
                not report_clash(e, f'{e.new} is also the new name of ' + ', '.join(x.label for x in others), '+'):
            return False
    # classes whose own entry gives this member the same new name do not make an access ambiguous
    twins = set()
    for x in entries:
        if x.cls and x is not e and x.old == e.old and x.new == e.new:
            twins |= model.family(x.cls)
    others = model.declared_in_others(e.old, e.family | model.ancestors(e.cls) | twins)
    if others:
        if '~' in e.flags:
            print(f'  {e.label}: .{e.old} / ->{e.old} renamed everywhere (marked ~) although also declared in '
                  + ', '.join(others))
        else:
            e.access = False
            print(f'  {e.label}: .{e.old} / ->{e.old} left outside {e.cls}: also declared in ' + ', '.join(others))
    return True


def type_name_uses(sources):
    uses = []
    for f, s in sources.items():
        if s.engine:
            continue
        for number, line in enumerate(s.code.split('\n'), 1):
            if re.search(r'\btypeName\s*\(', line) and not re.search(r'\bLog::\w+\s*\(', line):
                uses.append(f'{f}:{number}: {line.strip()}')
    return uses


def macro_available(sources):
    return any(re.search(r'#\s*define\s+GAME_COMPONENT_NAMED\b', ''.join(t for _, t in s.pieces))
               for s in sources.values() if s.engine)


def report_strings(sources, global_map, scoped, new_of):
    """Strings are left alone; list the ones that spell a renamed name, for a human look."""
    names = set(global_map) | {e.old for e in scoped}
    hits = defaultdict(set)
    for f, s in sources.items():
        if s.engine:
            continue
        for kind, text in s.pieces:
            if kind == 'string':
                for word in set(IDENT.findall(text)) & names:
                    hits[word].add(new_of.get(f, f))
    if hits:
        print('== strings that spell an old name (left as they are: keys, resource names, texts, log lines)')
        for word in sorted(hits, key=str.lower):
            where = sorted(hits[word])
            print(f'  {word}: {", ".join(where[:3])}' + (f' and {len(where) - 3} more' if len(where) > 3 else ''))


if __name__ == '__main__':
    sys.exit(main())
