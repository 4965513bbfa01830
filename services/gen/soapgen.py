#!/usr/bin/env python3
"""Service-contract generator: reads the .contracts data files of the project (format: services/README.md) and
writes the C++ contract classes, their metadata tables and one registration routine per unit.

Usage: soapgen.py --root SRC --out DIR [--list-outputs] (--data FILE | --unit NAME | --routine ROUTINE)...
"""

import argparse
import os
import sys
import unicodedata

BUILTINS = {
    # data name: (XsKind, C++ value type)
    "string": ("String", "std::string"),
    "int": ("Int", "std::int32_t"),
    "long": ("Long", "std::int64_t"),
    "short": ("Short", "std::int16_t"),
    "unsignedByte": ("UnsignedByte", "std::uint8_t"),
    "double": ("Double", "double"),
    "boolean": ("Boolean", "bool"),
    "decimal": ("Decimal", None),
    "dateTime": ("DateTime", None),
    "anyType": ("AnyType", "::vorna::soap::Variant"),
    "xml": ("Xml", None),
    "bytes": ("Bytes", None),
}
FLAGS = {"optional": 1, "unbounded": 2, "nillable": 4, "unqualified": 8, "reference": 128}
MODES = {"in": "In", "out": "Out", "inout": "InOut"}
# The namespace settings the runtime knows (platform/soap/soap.h gives their defaults).
SETTINGS = {"ContractNamespaceBase", "PlatformServiceNamespace", "SerializationArraysNamespace", "MessageNamespace",
            "TripMonitoringNamespace", "FreightPaymentNamespace", "TraceabilityNamespace"}

CPP_KEYWORDS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend goto if inline
int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch template this
thread_local throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while xor
xor_eq final override import module
NULL EOF TRUE FALSE DOMAIN OVERFLOW UNDERFLOW SING TLOSS PLOSS BUFSIZ FILENAME_MAX stdin stdout stderr errno assert
unix linux i386 major minor makedev HUGE HUGE_VAL INFINITY NAN EXIT_SUCCESS EXIT_FAILURE CHAR_BIT INT_MAX INT_MIN
RAND_MAX SEEK_SET SEEK_CUR SEEK_END""".split())
# Names of TRemotable that a member accessor must not hide.
RESERVED_MEMBERS = {"StaticTypeInfo", "typeInfo", "memberCount", "memberIndex", "isSpecified", "getString",
                    "setString", "getInt", "setInt", "getDouble", "setDouble", "getBool", "setBool", "getObject",
                    "setObject", "getDecimal", "setDecimal", "getDateTime", "setDateTime", "getArray", "setArray",
                    "getVariant", "setVariant", "getXml", "setXml", "getBytes", "setBytes", "setDestroyObserver",
                    "mark", "member"}


class DataError(Exception):
    pass


# ---------------------------------------------------------------------------------------------------------------
# tokens

class Tok:
    def __init__(self, text, quoted):
        self.text = text
        self.quoted = quoted

    def __repr__(self):
        return repr(self.text)


def tokenize(line, where):
    toks = []
    i, n = 0, len(line)
    while i < n:
        c = line[i]
        if c.isspace():
            i += 1
            continue
        if c == "#":
            break
        if c == '"':
            j, buf = i + 1, []
            while j < n and line[j] != '"':
                if line[j] == "\\" and j + 1 < n:
                    j += 1
                buf.append(line[j])
                j += 1
            if j >= n:
                raise DataError(f"{where}: unterminated text")
            toks.append(Tok("".join(buf), True))
            i = j + 1
            continue
        j = i
        while j < n and not line[j].isspace():
            if line[j] == '"':  # ("urn:x") - a quote inside a word runs to its closing quote
                k = line.find('"', j + 1)
                if k < 0:
                    raise DataError(f"{where}: unterminated text")
                j = k + 1
                continue
            j += 1
        toks.append(Tok(line[i:j], False))
        i = j
    return toks


# ---------------------------------------------------------------------------------------------------------------
# model

class Ns:
    """A namespace reference: ('base', path) | ('setting', name) | ('literal', uri)."""

    def __init__(self, base, text):
        self.base, self.text = base, text
        self.key = (base, text)

    def cpp_nsref(self):
        b = {"base": "ContractBase", "setting": "Setting", "literal": "Literal"}[self.base]
        return "{::vorna::soap::NsBase::%s, %s}" % (b, cstr(self.text))

    def describe(self):
        return {"base": self.text, "setting": "@" + self.text, "literal": '"%s"' % self.text}[self.base]


def parse_ns(text, where):
    if text.startswith('"') and text.endswith('"') and len(text) >= 2:
        return Ns("literal", text[1:-1])
    if text.startswith("@"):
        if text[1:] not in SETTINGS:
            raise DataError(f"{where}: unknown namespace setting '{text}' (known: {', '.join(sorted(SETTINGS))})")
        return Ns("setting", text[1:])
    if not text or any(c.isspace() or c in '"()' for c in text):
        raise DataError(f"{where}: bad namespace '{text}'")
    return Ns("base", text)


class TypeRef:
    def __init__(self, kind, name, ns, item=None, where=""):
        self.kind = kind  # builtin | contract | enum | array | simple
        self.name = name
        self.ns = ns
        self.item = item
        self.where = where
        self.decl = None  # resolved declaration (not for builtins)
        self.element = False  # an operation's result given as the type's global element form


class Decl:
    def __init__(self, category, name, ns, file, where):
        self.category = category  # contract | array | enum | simple
        self.name = name
        self.ns = ns
        self.file = file
        self.where = where
        self.order = 0
        self.element = False
        self.members = []  # contracts: [Member]
        self.item = None  # arrays: TypeRef of the item type
        self.item_name = None
        self.values = []  # enums
        self.simple = None  # simple: builtin name

    @property
    def key(self):
        return (self.ns.key, self.name)


class Member:
    def __init__(self, name, tref, flags, where):
        self.name, self.tref, self.flags, self.where = name, tref, flags, where


class Param:
    def __init__(self, name, tref, flags, mode, where):
        self.name, self.tref, self.flags, self.mode, self.where = name, tref, flags, mode, where


class Op:
    def __init__(self, name, result, where):
        self.name, self.result, self.where = name, result, where
        self.params = []
        self.infos = []  # explicit: ('method', options, flags) | ('param', name, options, flags)


class Interface:
    def __init__(self, name, file, where):
        self.name, self.file, self.where = name, file, where
        self.ns = None
        self.encoding = None
        self.soapaction = None  # (Ns or None, suffix) or None
        self.options = None  # list of option names, [] for none
        self.info = "none"
        self.ops = []


class Unit:
    def __init__(self, name, file, where):
        self.name, self.file, self.where = name, file, where
        self.interfaces = []  # names
        self.steps = []  # ('auto',) | ('xsinfo', TypeRef) | ('xsclass', TypeRef) | ('element', TypeRef)
        #               | ('propname', TypeRef, member, option)


class DataFile:
    def __init__(self, path, rel, index):
        self.path, self.rel, self.index = path, rel, index
        self.decls = []
        self.interfaces = []
        self.units = []
        self.cpp_ns_names = {}  # ns key -> explicit C++ name


class Model:
    def __init__(self):
        self.files = []
        self.types = {}
        self.interfaces = {}
        self.units = {}
        self.cpp_ns_names = {}


def parse_flags(toks, where, allow_modes=False):
    flags, mode = 0, "in"
    for t in toks:
        if t.text == "-":
            continue
        if t.text in FLAGS:
            flags |= FLAGS[t.text]
        elif allow_modes and t.text in MODES:
            mode = t.text
        else:
            raise DataError(f"{where}: unknown flag '{t.text}'")
    return flags, mode


def parse_typeref(toks, i, where, current_ns):
    """Parses a type reference at toks[i]; returns (TypeRef, next index)."""
    if i >= len(toks):
        raise DataError(f"{where}: type missing")
    t = toks[i].text
    if t in BUILTINS:
        return TypeRef("builtin", t, None, where=where), i + 1
    kind = "contract"
    if t in ("enum", "array", "simple"):
        kind = t
        i += 1
        if i >= len(toks):
            raise DataError(f"{where}: type name missing")
    name = toks[i].text
    i += 1
    ns = current_ns
    if i < len(toks) and toks[i].text.startswith("(") and toks[i].text.endswith(")"):
        ns = parse_ns(toks[i].text[1:-1], where)
        i += 1
    if ns is None:
        raise DataError(f"{where}: no namespace for '{name}'")
    item = None
    if i + 1 < len(toks) and toks[i].text == "item":
        item = toks[i + 1].text
        i += 2
    return TypeRef(kind, name, ns, item, where), i


def parse_file(model, df):
    with open(df.path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    current_ns = None
    elementforms = False
    block = None  # (kind, object)
    op = None
    for lineno, raw in enumerate(lines, 1):
        where = f"{df.rel}:{lineno}"
        toks = tokenize(raw, where)
        if not toks:
            continue
        head = toks[0].text
        if block is None:
            if head == "namespace":
                if len(toks) not in (2, 4) or (len(toks) == 4 and toks[2].text != "as"):
                    raise DataError(f"{where}: namespace <ns> [as CppName]")
                current_ns = parse_ns(toks[1].text if not toks[1].quoted else '"%s"' % toks[1].text, where)
                if len(toks) == 4:
                    model.cpp_ns_names[current_ns.key] = toks[3].text
            elif head == "elementforms":
                if len(toks) != 2 or toks[1].text not in ("on", "off"):
                    raise DataError(f"{where}: elementforms on|off")
                elementforms = toks[1].text == "on"
            elif head == "contract":
                if len(toks) not in (2, 3) or current_ns is None:
                    raise DataError(f"{where}: contract Name [+element|-element] after a namespace line")
                d = Decl("contract", toks[1].text, current_ns, df, where)
                d.element = elementforms
                if len(toks) == 3:
                    if toks[2].text not in ("+element", "-element"):
                        raise DataError(f"{where}: unknown contract option '{toks[2].text}'")
                    d.element = toks[2].text == "+element"
                df.decls.append(d)
                block = ("contract", d)
            elif head == "array":
                # array Name of <type> [item X] [+element]
                if len(toks) < 4 or toks[2].text != "of" or current_ns is None:
                    raise DataError(f"{where}: array Name of <type> [item X] [+element]")
                d = Decl("array", toks[1].text, current_ns, df, where)
                rest = toks[3:]
                if rest and rest[-1].text == "+element":
                    d.element = True
                    rest = rest[:-1]
                tref, j = parse_typeref(rest, 0, where, current_ns)
                if tref.item is None and j + 1 < len(rest) and rest[j].text == "item":
                    tref.item = rest[j + 1].text
                    j += 2
                if j != len(rest):
                    raise DataError(f"{where}: unexpected '{rest[j].text}'")
                d.item = tref
                d.item_name = tref.item
                tref.item = None
                df.decls.append(d)
            elif head == "simple":
                if len(toks) != 3 or toks[2].text not in BUILTINS or current_ns is None:
                    raise DataError(f"{where}: simple Name <built-in type>")
                d = Decl("simple", toks[1].text, current_ns, df, where)
                d.simple = toks[2].text
                df.decls.append(d)
            elif head == "enum":
                if len(toks) != 2 or current_ns is None:
                    raise DataError(f"{where}: enum Name (values on the following lines, then end)")
                d = Decl("enum", toks[1].text, current_ns, df, where)
                df.decls.append(d)
                block = ("enum", d)
            elif head == "interface":
                if len(toks) != 2:
                    raise DataError(f"{where}: interface Name")
                itf = Interface(toks[1].text, df, where)
                df.interfaces.append(itf)
                block = ("interface", itf)
                op = None
            elif head == "unit":
                if len(toks) != 2:
                    raise DataError(f"{where}: unit name")
                u = Unit(toks[1].text, df, where)
                df.units.append(u)
                block = ("unit", u)
            else:
                raise DataError(f"{where}: unknown declaration '{head}'")
            continue

        kind, obj = block
        if head == "end" and len(toks) == 1:
            block = None
            op = None
            continue
        if kind == "contract":
            if len(toks) < 2:
                raise DataError(f"{where}: member <name> <type> [flags]")
            tref, j = parse_typeref(toks, 1, where, obj.ns)
            flags, _ = parse_flags(toks[j:], where)
            obj.members.append(Member(head, tref, flags, where))
        elif kind == "enum":
            for t in toks:
                obj.values.append(t.text.rstrip(","))
        elif kind == "interface":
            itf = obj
            if head == "op":
                if len(toks) == 2:
                    result = None
                elif len(toks) >= 4 and toks[2].text == "->":
                    element = toks[3].text == "element" and not toks[3].quoted and len(toks) > 4
                    result, j = parse_typeref(toks, 4 if element else 3, where, None)
                    result.element = element
                    if j != len(toks):
                        raise DataError(f"{where}: unexpected '{toks[j].text}'")
                else:
                    raise DataError(f"{where}: op Name [-> [element] <type>]")
                op = Op(toks[1].text, result, where)
                itf.ops.append(op)
            elif op is None:
                if head == "namespace" and len(toks) == 2:
                    itf.ns = parse_ns(toks[1].text if not toks[1].quoted else '"%s"' % toks[1].text, where)
                elif head == "encoding" and len(toks) == 2:
                    itf.encoding = None if (toks[1].text == "none" and not toks[1].quoted) else toks[1].text
                elif head == "soapaction":
                    parts = toks[1:]
                    prefix, suffix = None, ""
                    if parts and not parts[0].quoted and parts[0].text.startswith("@"):
                        prefix = parse_ns(parts[0].text, where)
                        parts = parts[1:]
                    if len(parts) > 1 or (parts and not parts[0].quoted):
                        raise DataError(f"{where}: soapaction [@Setting] \"text\"")
                    if parts:
                        suffix = parts[0].text
                    itf.soapaction = (prefix, suffix)
                elif head == "options":
                    names = [t.text for t in toks[1:]]
                    if names == ["none"]:
                        names = []
                    for nm in names:
                        if nm not in ("document", "soap12"):
                            raise DataError(f"{where}: unknown invoke option '{nm}'")
                    itf.options = names
                elif head == "info" and len(toks) == 2 and toks[1].text in ("platform", "explicit", "none"):
                    itf.info = toks[1].text
                else:
                    raise DataError(f"{where}: unknown interface line '{head}'")
            elif head == "method":
                if len(toks) < 2 or not toks[1].quoted:
                    raise DataError(f"{where}: method \"options\" flags")
                flags, _ = parse_flags(toks[2:], where)
                op.infos.append(("method", toks[1].text, flags))
            elif head == "paraminfo":
                if len(toks) < 3 or not toks[2].quoted:
                    raise DataError(f"{where}: paraminfo name \"options\" flags")
                flags, _ = parse_flags(toks[3:], where)
                op.infos.append(("param", toks[1].text, toks[2].text, flags))
            else:
                tref, j = parse_typeref(toks, 1, where, None)
                flags, mode = parse_flags(toks[j:], where, allow_modes=True)
                op.params.append(Param(head, tref, flags, mode, where))
        elif kind == "unit":
            u = obj
            if head == "interface" and len(toks) == 2:
                u.interfaces.append(toks[1].text)
            elif head == "types" and len(toks) == 2 and toks[1].text == "auto":
                u.steps.append(("auto",))
            elif head in ("xsinfo", "xsclass", "element"):
                tref, j = parse_typeref(toks, 1, where, None)
                if j != len(toks):
                    raise DataError(f"{where}: unexpected '{toks[j].text}'")
                u.steps.append((head, tref))
            elif head == "propname":
                tref, j = parse_typeref(toks, 1, where, None)
                if j + 2 != len(toks) or not toks[j + 1].quoted:
                    raise DataError(f"{where}: propname <contract> member \"option\"")
                u.steps.append(("propname", tref, toks[j].text, toks[j + 1].text))
            else:
                raise DataError(f"{where}: unknown unit line '{head}'")
    if block is not None:
        raise DataError(f"{df.rel}: block '{block[1].name}' has no end")


def resolve(model, tref):
    if tref.kind == "builtin":
        return
    d = model.types.get((tref.ns.key, tref.name))
    if d is None:
        raise DataError(f"{tref.where}: no type {tref.name} in namespace {tref.ns.describe()}")
    if d.category != tref.kind:
        raise DataError(f"{tref.where}: {tref.name} ({tref.ns.describe()}) is a {d.category}, not a {tref.kind}")
    tref.decl = d


def build_model(model):
    order = 0
    for df in model.files:
        for d in df.decls:
            if d.key in model.types:
                raise DataError(f"{d.where}: {d.name} in {d.ns.describe()} is declared twice "
                                f"(first at {model.types[d.key].where})")
            d.order = order
            order += 1
            model.types[d.key] = d
        for itf in df.interfaces:
            if itf.name in model.interfaces:
                raise DataError(f"{itf.where}: interface {itf.name} declared twice")
            model.interfaces[itf.name] = itf
        for u in df.units:
            if u.name in model.units:
                raise DataError(f"{u.where}: unit {u.name} declared twice")
            model.units[u.name] = u
    for d in model.types.values():
        if d.category == "contract":
            names = set()
            for m in d.members:
                if m.name in names:
                    raise DataError(f"{m.where}: member {m.name} twice in {d.name}")
                names.add(m.name)
                resolve(model, m.tref)
                if m.tref.kind == "array":
                    arr = m.tref.decl
                    if m.tref.item is None:
                        m.tref.item = arr.item_name
                    elif not (m.flags & FLAGS["unbounded"]) and m.tref.item != arr.item_name:
                        raise DataError(f"{m.where}: item {m.tref.item} differs from {arr.name}'s item "
                                        f"{arr.item_name}")
                elif m.tref.item is not None:
                    raise DataError(f"{m.where}: only an array member has an item name")
        elif d.category == "array":
            resolve(model, d.item)
            if d.item.kind == "array":
                raise DataError(f"{d.where}: arrays of arrays are not supported")
            if d.item_name is None:
                d.item_name = d.item.name
        elif d.category == "enum":
            if not d.values:
                raise DataError(f"{d.where}: enumeration {d.name} has no values")
            if len(d.values) > 256:
                raise DataError(f"{d.where}: enumeration {d.name} has more than 256 values")
            if len(set(d.values)) != len(d.values):
                raise DataError(f"{d.where}: enumeration {d.name} repeats a value")
    for itf in model.interfaces.values():
        if itf.ns is None:
            raise DataError(f"{itf.where}: interface {itf.name} has no namespace")
        names = set()
        for op in itf.ops:
            if op.name in names:
                raise DataError(f"{op.where}: operation {op.name} twice")
            names.add(op.name)
            if op.result:
                resolve(model, op.result)
            pn = set()
            for p in op.params:
                if p.name in pn:
                    raise DataError(f"{p.where}: parameter {p.name} twice")
                pn.add(p.name)
                resolve(model, p.tref)
                if p.tref.kind == "array" and p.tref.item is None:
                    p.tref.item = p.tref.decl.item_name
            if op.infos and itf.info != "explicit":
                raise DataError(f"{op.where}: method/paraminfo lines need 'info explicit'")
    for u in model.units.values():
        for n in u.interfaces:
            if n not in model.interfaces:
                raise DataError(f"{u.where}: unit {u.name} names unknown interface {n}")
        for st in u.steps:
            if st[0] != "auto":
                tref = st[1]
                if tref.kind == "builtin":
                    raise DataError(f"{tref.where}: a built-in type is registered by the runtime")
                resolve(model, tref)
                if st[0] in ("xsclass", "propname") and tref.kind != "contract":
                    raise DataError(f"{tref.where}: {st[0]} takes a contract")
                if st[0] == "xsinfo" and tref.kind == "contract":
                    raise DataError(f"{tref.where}: xsinfo takes an array, enumeration or simple type")
                if st[0] == "element" and tref.kind not in ("contract", "array"):
                    raise DataError(f"{tref.where}: only contracts and arrays have element forms")
                if st[0] == "element":
                    tref.decl.element = True
                if st[0] == "propname":
                    if not any(m.name == st[2] and m.tref.kind == "array" for m in tref.decl.members):
                        raise DataError(f"{tref.where}: {tref.name} has no array member {st[2]}")
    # A result given as an element form needs that form declared (+element or a unit's element line).
    for itf in model.interfaces.values():
        for op in itf.ops:
            r = op.result
            if r is None or not r.element:
                continue
            if r.kind not in ("contract", "array"):
                raise DataError(f"{r.where}: only contracts and arrays have element forms")
            if not r.decl.element:
                raise DataError(f"{r.where}: {r.name} has no element form")


# ---------------------------------------------------------------------------------------------------------------
# C++ naming

def cstr(s):
    if s is None:
        return "nullptr"
    out = ['"']
    for b in s.encode("utf-8"):
        ch = chr(b)
        if ch == '"' or ch == "\\":
            out.append("\\" + ch)
        elif 32 <= b < 127:
            out.append(ch)
        else:
            out.append("\\%03o" % b)
    out.append('"')
    return "".join(out)


def ident(name):
    plain = unicodedata.normalize("NFKD", name)
    plain = "".join(c for c in plain if not unicodedata.combining(c))
    out = "".join(c if (c.isascii() and (c.isalnum() or c == "_")) else "_" for c in plain)
    if not out or out[0].isdigit():
        out = "_" + out
    if out in CPP_KEYWORDS:
        out += "_"
    return out


def cpp_ns(model, ns):
    if ns.key in model.cpp_ns_names:
        inner = model.cpp_ns_names[ns.key]
    elif ns.base == "base":
        inner = ident(ns.text.replace(".", "_"))
    elif ns.base == "setting":
        inner = ident(ns.text)
    else:
        inner = ident(ns.text)
    return "vorna::contracts::" + inner


def cpp_class(d):
    return ident(d.name)


def qual(model, d):
    return "::" + cpp_ns(model, d.ns) + "::" + cpp_class(d)


def qual_ti(model, d, element=False):
    return "::" + cpp_ns(model, d.ns) + "::" + cpp_class(d) + ("_ElementTypeInfo" if element else "_TypeInfo")


def xs_kind(tref):
    if tref.kind == "builtin":
        return BUILTINS[tref.name][0]
    return {"contract": "Contract", "array": "Array", "enum": "Enumeration", "simple": "Simple"}[tref.kind]


def value_kind(tref):
    """The XsKind by which a member's value is stored (a simple type stores as its built-in)."""
    if tref.kind == "simple":
        return BUILTINS[tref.decl.simple][0]
    return xs_kind(tref)


def member_cpp_names(d):
    """C++ accessor names of a contract's members, checked for collisions."""
    cls = cpp_class(d)
    used = {}
    result = []
    for m in d.members:
        base = ident(m.name)
        if base == cls or base in RESERVED_MEMBERS:
            base += "_"
        for nm in (base, "set" + base, base + "_Specified"):
            if nm in used:
                raise DataError(f"{m.where}: accessor {nm} of {d.name} collides with member {used[nm]}")
            used[nm] = m.name
        result.append(base)
    return result


# ---------------------------------------------------------------------------------------------------------------
# emitters

HEADER_NOTE = "// Generated by services/gen/soapgen.py from {src}; edit the data file, not this file.\n"


def referenced_decls(d):
    out = []
    if d.category == "contract":
        for m in d.members:
            if m.tref.decl is not None:
                out.append(m.tref.decl)
                if m.tref.kind == "array":
                    out.append(m.tref.decl.item.decl) if m.tref.decl.item.decl else None
    elif d.category == "array" and d.item.decl is not None:
        out.append(d.item.decl)
    return [x for x in out if x is not None]


def group_by_ns(model, decls):
    groups = {}
    for d in decls:
        groups.setdefault(cpp_ns(model, d.ns), []).append(d)
    return groups


def array_base(model, d):
    it = d.item
    if it.kind == "contract":
        return "::vorna::soap::TContractArray<%s>" % qual(model, it.decl)
    if it.kind == "enum":
        return "::vorna::soap::TValueArray<%s>" % qual(model, it.decl)
    k = it.decl.simple if it.kind == "simple" else it.name
    ctype = BUILTINS[k][1]
    if ctype is None:
        raise DataError(f"{d.where}: arrays of {k} are not supported")
    return "::vorna::soap::TValueArray<%s>" % ctype


def member_decl_lines(model, d):
    lines = []
    names = member_cpp_names(d)
    for i, (m, nm) in enumerate(zip(d.members, names)):
        k = value_kind(m.tref)
        if k == "String":
            lines.append(f"  const std::string& {nm}() const {{ return getString({i}); }}")
            lines.append(f"  void set{nm}(std::string v) {{ setString({i}, std::move(v)); }}")
        elif k in ("Int", "Long", "Short", "UnsignedByte"):
            t = {"Int": "std::int32_t", "Long": "std::int64_t", "Short": "std::int16_t",
                 "UnsignedByte": "std::uint8_t"}[k]
            lines.append(f"  {t} {nm}() const {{ return static_cast<{t}>(getInt({i})); }}")
            lines.append(f"  void set{nm}({t} v) {{ setInt({i}, v); }}")
        elif k == "Double":
            lines.append(f"  double {nm}() const {{ return getDouble({i}); }}")
            lines.append(f"  void set{nm}(double v) {{ setDouble({i}, v); }}")
        elif k == "Boolean":
            lines.append(f"  bool {nm}() const {{ return getBool({i}); }}")
            lines.append(f"  void set{nm}(bool v) {{ setBool({i}, v); }}")
        elif k in ("Decimal", "DateTime"):
            t = "::vorna::soap::TXSDecimal" if k == "Decimal" else "::vorna::soap::TXSDateTime"
            lines.append(f"  {t}* {nm}() const {{ return get{k}({i}); }}")
            lines.append(f"  void set{nm}(std::unique_ptr<{t}> v) {{ set{k}({i}, std::move(v)); }}")
        elif k == "AnyType":
            lines.append(f"  const ::vorna::soap::Variant& {nm}() const {{ return getVariant({i}); }}")
            lines.append(f"  void set{nm}(::vorna::soap::Variant v) {{ setVariant({i}, std::move(v)); }}")
        elif k == "Xml":
            lines.append(f"  const ::vorna::soap::XmlDocumentRef& {nm}() const {{ return getXml({i}); }}")
            lines.append(f"  void set{nm}(::vorna::soap::XmlDocumentRef v) {{ setXml({i}, std::move(v)); }}")
        elif k == "Bytes":
            lines.append(f"  const ::vorna::soap::Bytes& {nm}() const {{ return getBytes({i}); }}")
            lines.append(f"  void set{nm}(::vorna::soap::Bytes v) {{ setBytes({i}, std::move(v)); }}")
        elif k == "Enumeration":
            t = qual(model, m.tref.decl)
            lines.append(f"  {t} {nm}() const {{ return static_cast<{t}>(getInt({i})); }}")
            lines.append(f"  void set{nm}({t} v) {{ setInt({i}, static_cast<std::int64_t>(v)); }}")
        elif k in ("Contract", "Array"):
            t = qual(model, m.tref.decl)
            lines.append(f"  {t}* {nm}() const;")
            lines.append(f"  void set{nm}(std::unique_ptr<{t}> v);")
        else:
            raise DataError(f"{m.where}: unsupported member type")
        if m.flags & FLAGS["optional"]:
            lines.append(f"  bool {nm}_Specified() const {{ return isSpecified({i}); }}")
    return lines


def emit_header(model, df):
    out = [HEADER_NOTE.format(src=df.rel), "#pragma once\n", "#include <cstdint>", "#include <memory>",
           "#include <string>\n", '#include "platform/soap/soap.h"\n']
    own = set(id(d) for d in df.decls)
    # forward declarations of everything the accessors name
    fwd = {}
    for d in df.decls:
        for r in referenced_decls(d) + ([d] if d.category in ("contract", "array") else []):
            if r.category in ("contract", "array") or (r.category == "enum" and id(r) not in own):
                fwd[r.key] = r
    for nsname, decls in sorted(group_by_ns(model, fwd.values()).items()):
        out.append(f"namespace {nsname} {{")
        for r in sorted(decls, key=lambda x: x.order):
            if r.category == "enum":
                out.append(f"enum class {cpp_class(r)} : std::uint8_t;")
            else:
                out.append(f"class {cpp_class(r)};")
        out.append("}\n")
    # enumerations first: the classes' inline accessors name them
    passes = [[d for d in df.decls if d.category in ("enum", "simple")],
              [d for d in df.decls if d.category in ("array", "contract")]]
    for pass_decls in passes:
      for nsname, decls in group_by_ns(model, pass_decls).items():
        out.append(f"namespace {nsname} {{\n")
        for d in decls:
            c = cpp_class(d)
            if d.category == "enum":
                seen = {}
                vals = []
                for v in d.values:
                    iv = ident(v)
                    if iv in seen:
                        raise DataError(f"{d.where}: values {seen[iv]} and {v} of {d.name} give one C++ name")
                    seen[iv] = v
                    vals.append(iv)
                out.append(f"enum class {c} : std::uint8_t {{")
                for k in range(0, len(vals), 8):
                    out.append("  " + ", ".join(vals[k:k + 8]) + ",")
                out.append("};")
                out.append(f"extern const ::vorna::soap::TypeInfo {c}_TypeInfo;\n")
            elif d.category == "simple":
                out.append(f"extern const ::vorna::soap::TypeInfo {c}_TypeInfo;\n")
            elif d.category == "array":
                out.append(f"extern const ::vorna::soap::TypeInfo {c}_TypeInfo;")
                if d.element:
                    out.append(f"extern const ::vorna::soap::TypeInfo {c}_ElementTypeInfo;")
                out.append(f"class {c} : public {array_base(model, d)} {{")
                out.append(" public:")
                out.append(f"  {c}() : {array_base(model, d)}({c}_TypeInfo) {{}}")
                out.append(f"  static const ::vorna::soap::TypeInfo& StaticTypeInfo() {{ return {c}_TypeInfo; }}")
                out.append("};\n")
            else:
                out.append(f"extern const ::vorna::soap::TypeInfo {c}_TypeInfo;")
                if d.element:
                    out.append(f"extern const ::vorna::soap::TypeInfo {c}_ElementTypeInfo;")
                out.append(f"class {c} : public ::vorna::soap::TRemotable {{")
                out.append(" public:")
                out.append(f"  {c}() : ::vorna::soap::TRemotable({c}_TypeInfo) {{}}")
                out.append(f"  static const ::vorna::soap::TypeInfo& StaticTypeInfo() {{ return {c}_TypeInfo; }}")
                out.extend(member_decl_lines(model, d))
                out.append("};\n")
        out.append(f"}}  // namespace {nsname}\n")
    if df.interfaces:
        out.append("namespace vorna::contracts::interfaces {")
        for itf in df.interfaces:
            out.append(f"extern const ::vorna::soap::InterfaceInfo {ident(itf.name)};")
        out.append("}\n")
    return "\n".join(out) + "\n"


def header_path(df):
    return df.rel[:-len(".contracts")] + ".contracts.h" if df.rel.endswith(".contracts") else df.rel + ".h"


def emit_source(model, df):
    out = [HEADER_NOTE.format(src=df.rel)]
    needed = {df.rel}
    for d in df.decls:
        for r in referenced_decls(d):
            needed.add(r.file.rel)
    for itf in df.interfaces:
        for op in itf.ops:
            for tr in [p.tref for p in op.params] + ([op.result] if op.result else []):
                if tr.decl is not None:
                    needed.add(tr.decl.file.rel)
    for rel in sorted(needed):
        out.append(f'#include "{header_path(model_file(model, rel))}"')
    out.append("")
    out.append("// Metadata tables are constant-initialised: registering them costs no start-up work of their own.")
    for nsname, decls in group_by_ns(model, df.decls).items():
        out.append(f"namespace {nsname} {{")
        out.append("namespace {")
        out.append("using ::vorna::soap::MemberInfo;")
        out.append("using ::vorna::soap::TypeInfo;")
        out.append("using ::vorna::soap::TypeCategory;")
        out.append("using ::vorna::soap::XsKind;")
        for d in decls:
            c = cpp_class(d)
            if d.category == "enum":
                out.append(f"const char* const {c}_values[] = {{")
                for k in range(0, len(d.values), 6):
                    out.append("    " + ", ".join(cstr(v) for v in d.values[k:k + 6]) + ",")
                out.append("};")
            elif d.category == "contract":
                if d.members:
                    out.append(f"const MemberInfo {c}_members[] = {{")
                    for m in d.members:
                        ti = "&" + qual_ti(model, m.tref.decl) if m.tref.decl is not None else "nullptr"
                        out.append(f"    {{{cstr(m.name)}, XsKind::{value_kind(m.tref) if m.tref.kind == 'simple' else xs_kind(m.tref)}, "
                                   f"{m.flags}, {ti}, {cstr(m.tref.item)}}},")
                    out.append("};")
                out.append(f"::vorna::soap::TRemotable* create_{c}() {{ return new {c}; }}")
                if d.element:
                    out.append(f"class {c}_Element final : public {c} {{}};")
                    out.append(f"::vorna::soap::TRemotable* create_{c}_Element() {{ return new {c}_Element; }}")
            elif d.category == "array":
                out.append(f"::vorna::soap::TArrayBase* create_{c}() {{ return new {c}; }}")
        out.append("}  // namespace")
        for d in decls:
            c = cpp_class(d)
            ns = d.ns.cpp_nsref()
            if d.category == "enum":
                out.append(f"const TypeInfo {c}_TypeInfo{{.category = TypeCategory::Enumeration, "
                           f".valueCount = {len(d.values)}, .xmlName = {cstr(d.name)}, .ns = {ns}, "
                           f".values = {c}_values}};")
            elif d.category == "simple":
                out.append(f"const TypeInfo {c}_TypeInfo{{.category = TypeCategory::Simple, "
                           f".simpleKind = XsKind::{BUILTINS[d.simple][0]}, .xmlName = {cstr(d.name)}, .ns = {ns}}};")
            elif d.category == "array":
                it = d.item
                ti = "&" + qual_ti(model, it.decl) if it.decl is not None else "nullptr"
                ik = value_kind(it) if it.kind == "simple" else xs_kind(it)
                head = (f".category = TypeCategory::Array, .itemKind = XsKind::{ik}, "
                        f".xmlName = {cstr(d.name)}, .ns = {ns}")
                item = f".itemType = {ti}, .itemName = {cstr(d.item_name)}, .createArray = create_{c}"
                out.append(f"const TypeInfo {c}_TypeInfo{{{head}, {item}}};")
                if d.element:
                    out.append(f"const TypeInfo {c}_ElementTypeInfo{{{head}, .elementOf = &{c}_TypeInfo, {item}}};")
            else:
                mem = f"{c}_members" if d.members else "nullptr"
                body = (f".category = TypeCategory::Contract, .memberCount = {len(d.members)}, "
                        f".xmlName = {cstr(d.name)}, .ns = {ns}, .members = {mem}")
                out.append(f"const TypeInfo {c}_TypeInfo{{{body}, .create = create_{c}}};")
                if d.element:
                    out.append(f"const TypeInfo {c}_ElementTypeInfo{{{body}, .create = create_{c}_Element, "
                               f".elementOf = &{c}_TypeInfo}};")
        # out-of-line accessors of contract and array members
        for d in decls:
            if d.category != "contract":
                continue
            c = cpp_class(d)
            for i, (m, nm) in enumerate(zip(d.members, member_cpp_names(d))):
                if m.tref.kind not in ("contract", "array"):
                    continue
                t = qual(model, m.tref.decl)
                g = "getObject" if m.tref.kind == "contract" else "getArray"
                s = "setObject" if m.tref.kind == "contract" else "setArray"
                out.append(f"{t}* {c}::{nm}() const {{ return static_cast<{t}*>({g}({i})); }}")
                out.append(f"void {c}::set{nm}(std::unique_ptr<{t}> v) {{ {s}({i}, std::move(v)); }}")
        out.append(f"}}  // namespace {nsname}\n")
    for itf in df.interfaces:
        n = ident(itf.name)
        out.append("namespace vorna::contracts::interfaces {")
        out.append("namespace {")
        for k, op in enumerate(itf.ops):
            if op.params:
                out.append(f"const ::vorna::soap::ParamMeta {n}_p{k}[] = {{")
                for p in op.params:
                    ti = "&" + qual_ti(model, p.tref.decl) if p.tref.decl is not None else "nullptr"
                    out.append(f"    {{{cstr(p.name)}, ::vorna::soap::XsKind::{xs_kind(p.tref)}, {p.flags}, {ti}, "
                               f"::vorna::soap::ParamMode::{MODES[p.mode]}}},")
                out.append("};")
        out.append(f"const ::vorna::soap::OperationMeta {n}_ops[] = {{")
        for k, op in enumerate(itf.ops):
            pr = f"{n}_p{k}" if op.params else "nullptr"
            if op.result:
                r = op.result
                ti = "&" + qual_ti(model, r.decl, r.element) if r.decl is not None else "nullptr"
                res = f"true, ::vorna::soap::XsKind::{xs_kind(r)}, {ti}"
            else:
                res = "false, ::vorna::soap::XsKind::String, nullptr"
            out.append(f"    {{{cstr(op.name)}, {pr}, {len(op.params)}, {res}}},")
        out.append("};")
        out.append("}  // namespace")
        ops = f"{n}_ops" if itf.ops else "nullptr"
        out.append(f"const ::vorna::soap::InterfaceInfo {n}{{{cstr(itf.name)}, {ops}, {len(itf.ops)}}};")
        out.append("}  // namespace vorna::contracts::interfaces\n")
    return "\n".join(out) + "\n"


_files_by_rel = {}


def model_file(model, rel):
    return _files_by_rel[rel]


# ---- units ----

def closure(model, unit):
    seen = {}

    def visit(d):
        if d is None or d.key in seen:
            return
        seen[d.key] = d
        if d.category == "contract":
            for m in d.members:
                visit(m.tref.decl)
        elif d.category == "array":
            visit(d.item.decl)

    for n in unit.interfaces:
        for op in model.interfaces[n].ops:
            for p in op.params:
                visit(p.tref.decl)
            if op.result:
                visit(op.result.decl)
    return sorted(seen.values(), key=lambda d: d.order)


def unit_registrations(model, unit):
    """The unit's type registrations in order: (kind, decl, element?, extra) with kind in xsinfo/xsclass/propname."""
    regs = []
    for st in unit.steps:
        if st[0] == "auto":
            types = closure(model, unit)
            enums = [d for d in types if d.category == "enum"]
            arrays = [d for d in types if d.category == "array"]
            simples = [d for d in types if d.category == "simple"]
            contracts = [d for d in types if d.category == "contract"]
            regs += [("xsinfo", d, False, None) for d in enums]
            regs += [("xsinfo", d, False, None) for d in arrays]
            regs += [("xsinfo", d, False, None) for d in simples]
            regs += [("xsclass", d, False, None) for d in contracts]
            for d in contracts:
                for m in d.members:
                    if m.tref.kind == "array":
                        regs.append(("propname", d, False, (m.name, '[ArrayItemName="%s"]' % m.tref.item)))
            regs += [("xsclass", d, True, None) for d in contracts if d.element]
            regs += [("xsinfo", d, True, None) for d in arrays if d.element]
        elif st[0] == "propname":
            regs.append(("propname", st[1].decl, False, (st[2], st[3])))
        elif st[0] == "element":
            d = st[1].decl
            regs.append(("xsclass" if d.category == "contract" else "xsinfo", d, True, None))
        else:
            regs.append((st[0], st[1].decl, False, None))
    return regs


def own_names(regs):
    """Registered own names: the XML name unless taken in the unit, then the XML name with 2, 3, ..."""
    prio = {"contract": 0, "array": 1, "enum": 2, "simple": 2}
    forms = []
    for kind, d, el, _ in regs:
        if kind != "propname" and not el and (d.key, False) not in [(f[0].key, f[1]) for f in forms]:
            forms.append((d, False))
    taken = set()
    names = {}
    ordered = sorted(forms, key=lambda f: (prio[f[0].category], f[0].order))
    all_xml = set(d.name for d, _ in forms)
    for d, _ in ordered:
        cand, n = d.name, 2
        while cand in taken or (cand != d.name and cand in all_xml):
            cand = f"{d.name}{n}"
            n += 1
        taken.add(cand)
        names[(d.key, False)] = cand
    for kind, d, el, _ in regs:
        if el and (d.key, True) not in names:
            base = names.get((d.key, False), d.name)
            cand, n = base + "_Element", 2
            while cand in taken or cand in all_xml:
                cand = f"{base}_Element{n}"
                n += 1
            taken.add(cand)
            names[(d.key, True)] = cand
    return names


def nsref_or_none(ns):
    return ns.cpp_nsref() if ns is not None else "{::vorna::soap::NsBase::Literal, nullptr}"


def param_needs_info(p):
    k = p.tref.kind
    if k in ("contract", "array", "enum", "simple"):
        return True
    if k == "builtin" and p.tref.name in ("string", "bytes"):
        return True
    return bool(p.flags & FLAGS["nillable"])


def emit_unit(model, unit):
    regs = unit_registrations(model, unit)
    names = own_names(regs)
    out = [HEADER_NOTE.format(src=unit.file.rel), "#include <mutex>\n", '#include "platform/soap/soap.h"\n']
    ext = {}
    for kind, d, el, _ in regs:
        ext.setdefault(cpp_ns(model, d.ns), set()).add(cpp_class(d) + ("_ElementTypeInfo" if el else "_TypeInfo"))
    for nsname in sorted(ext):
        out.append(f"namespace {nsname} {{")
        for sym in sorted(ext[nsname]):
            out.append(f"extern const ::vorna::soap::TypeInfo {sym};")
        out.append("}")
    if unit.interfaces:
        out.append("namespace vorna::contracts::interfaces {")
        for n in unit.interfaces:
            out.append(f"extern const ::vorna::soap::InterfaceInfo {ident(n)};")
        out.append("}")
    # The steps hold no address: texts are offsets into one block of the unit's texts, interfaces and types are
    # indexes into two short tables. The table itself then needs no relocation when the library loads.
    texts = {}
    blob = []
    size = [0]

    def text(value):
        if value is None:
            return "kNone"
        if value not in texts:
            texts[value] = size[0]
            blob.append(value)
            size[0] += len(value.encode("utf-8")) + 1
        return str(texts[value])

    tables = {"interfaces": ({}, []), "types": ({}, [])}

    def ref(table, address):
        if address is None:
            return "kNone"
        index, addresses = tables[table]
        if address not in index:
            index[address] = len(addresses)
            addresses.append(address)
        return str(index[address])

    bases = {"base": "ContractBase", "setting": "Setting", "literal": "Literal"}
    steps = []

    def step(kind, intf=None, typ=None, ns=None, s1=None, s2=None, s3=None, s4=None, flags=0):
        base, ns_text = ("Literal", None) if ns is None else (bases[ns.base], ns.text)
        at = ref("interfaces", intf) if intf is not None else ref("types", typ)
        steps.append(f"    {{StepKind::{kind}, NsBase::{base}, {at}, {text(ns_text)}, {text(s1)}, "
                     f"{text(s2)}, {text(s3)}, {text(s4)}, {flags}u}},")

    zivns = Ns("base", "ZIV.WebService")
    message_ns = Ns("setting", "MessageNamespace")
    for n in unit.interfaces:
        itf = model.interfaces[n]
        ia = "&::vorna::contracts::interfaces::" + ident(n)
        step("Interface", ia, ns=itf.ns, s1=itf.encoding or "")
        if itf.soapaction is not None:
            step("SoapAction", ia, ns=itf.soapaction[0], s1=itf.soapaction[1])
        if itf.options:
            fl = (1 if "document" in itf.options else 0) | (2 if "soap12" in itf.options else 0)
            step("InvokeOptions", ia, flags=fl)
        for op in itf.ops:
            if itf.info == "platform":
                if op.result is None:
                    raise DataError(f"{op.where}: the platform's operations all have a result")
                rn = op.name + "Result"
                step("MethodInfo", ia, s1=op.name, s2='[ReturnName="%s"]' % rn, flags=5)
                for p in op.params:
                    if not param_needs_info(p):
                        continue
                    pk = p.tref.kind
                    ns = None
                    item = None
                    flags = p.flags
                    if pk in ("contract", "array", "enum"):
                        ns = p.tref.decl.ns
                    elif pk == "simple" or p.tref.name == "bytes":
                        ns = p.tref.decl.ns if p.tref.decl else message_ns
                    if pk == "array":
                        item = p.tref.item
                    if pk in ("enum", "simple") or p.tref.name == "bytes":
                        flags = 0
                    step("ParamInfo", ia, ns=ns, s1=op.name, s2=p.name, s4=item, flags=flags)
                step("ParamInfo", ia, ns=zivns, s1=op.name, s2=rn, flags=4)
            elif itf.info == "explicit":
                for info in op.infos:
                    if info[0] == "method":
                        step("MethodInfo", ia, s1=op.name, s2=info[1], flags=info[2])
                    else:
                        step("ParamInfo", ia, s1=op.name, s2=info[1], s3=info[2], flags=info[3])
    for kind, d, el, extra in regs:
        ti = "&" + qual_ti(model, d, el)
        if kind == "propname":
            step("PropName", typ=ti, s1=extra[0], s2=extra[1])
        else:
            own = names[(d.key, el)]
            ext_name = d.name if own != d.name else None
            # The type's namespace (its metadata's) as a text of the unit: the unit then names each namespace at one
            # address, and the runtime resolves and finds it by that address alone.
            step("XSClass" if kind == "xsclass" else "XSInfo", typ=ti, ns=d.ns, s1=own, s2=ext_name)
    if not regs and not unit.interfaces:
        step("InvokeOptions")  # keeps the table non-empty; an options step without interface is ignored

    out.append("\nnamespace vorna::services {")
    out.append("namespace {")
    out.append("using ::vorna::soap::NsBase;")
    out.append("using ::vorna::soap::StepKind;")
    out.append("constexpr std::uint32_t kNone = ::vorna::soap::UnitStep::kNone;")
    out.append("const char kTexts[] =")
    for value in blob:
        out.append(f"    {cstr(value)} \"\\0\"")
    out.append("    \"\";")
    for table, cpp in (("interfaces", "InterfaceInfo"), ("types", "TypeInfo")):
        addresses = tables[table][1]
        out.append(f"const ::vorna::soap::{cpp}* const k{table.capitalize()}[] = {{")
        out.extend(f"    {address}," for address in addresses)
        if not addresses:
            out.append("    nullptr,")
        out.append("};")
    out.append("const ::vorna::soap::UnitStep kSteps[] = {")
    out.extend(steps)
    out.append("};")
    out.append("std::once_flag gOnce;")
    out.append("}  // namespace\n")
    out.append(f"// Runs at most once per process, whoever calls it first.")
    out.append(f"void register_{unit.name}() {{")
    out.append("  std::call_once(gOnce, [] {")
    out.append("    ::vorna::soap::runUnitSteps({kSteps, sizeof kSteps / sizeof kSteps[0], kTexts, kInterfaces, kTypes});")
    out.append("  });")
    out.append("}\n")
    out.append("}  // namespace vorna::services")
    return "\n".join(out) + "\n"


def emit_units_header(units, routines):
    out = ["// Generated by services/gen/soapgen.py: the units this build declares.", "#pragma once\n",
           "#include <cstddef>\n", '#include "platform/soap/soap.h"']
    for r in routines:
        if r["header"]:
            out.append(f'#include "{r["header"]}"')
    out.append("\nnamespace vorna::services {")
    for u in units:
        out.append(f"void register_{u}();")
        out.append(f"#define VORNA_SERVICES_HAS_UNIT_{u} 1")
    for r in routines:
        out.append(f"inline void register_{r['name']}() {{ {r['call']}(); }}")
        if r["release"]:
            out.append(f"inline void release_{r['name']}() {{ {r['release']}(); }}")
        else:
            out.append(f"inline void release_{r['name']}() {{}}")
        out.append(f"#define VORNA_SERVICES_HAS_UNIT_{r['name']} 1")
    names = list(units) + [r["name"] for r in routines]
    out.append("// Every contract, array, enumeration and simple type of the data files, in model order.")
    out.append("struct ModelTypes {")
    out.append("  const ::vorna::soap::TypeInfo* const* types;")
    out.append("  std::size_t count;")
    out.append("};")
    out.append("ModelTypes modelTypes();")
    out.append("inline constexpr const char* kDeclaredUnits[] = {" +
               ", ".join(cstr(n) for n in names) + (", " if names else "") + "nullptr};")
    out.append("}  // namespace vorna::services")
    return "\n".join(out) + "\n"


def emit_model_index(model):
    out = [HEADER_NOTE.format(src="every data file"), '#include "units.h"\n']
    decls = sorted(model.types.values(), key=lambda d: d.order)
    by_ns = {}
    for d in decls:
        by_ns.setdefault(cpp_ns(model, d.ns), []).append(cpp_class(d) + "_TypeInfo")
    for nsname in sorted(by_ns):
        out.append(f"namespace {nsname} {{")
        for sym in by_ns[nsname]:
            out.append(f"extern const ::vorna::soap::TypeInfo {sym};")
        out.append("}")
    out.append("\nnamespace vorna::services {")
    out.append("namespace {")
    out.append("const ::vorna::soap::TypeInfo* const kTypes[] = {")
    for d in decls:
        out.append(f"    &{qual_ti(model, d)},")
    out.append("    nullptr};")
    out.append("}  // namespace")
    out.append("ModelTypes modelTypes() { return {kTypes, sizeof kTypes / sizeof kTypes[0] - 1}; }")
    out.append("}  // namespace vorna::services")
    return "\n".join(out) + "\n"


def emit_all_header(model):
    out = ["// Generated by services/gen/soapgen.py: every contract header of the build.", "#pragma once"]
    for df in model.files:
        out.append(f'#include "{header_path(df)}"')
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------------------------

def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--list-outputs", action="store_true")
    ap.add_argument("--data", action="append", default=[])
    ap.add_argument("--unit", action="append", default=[])
    ap.add_argument("--routine", action="append", default=[])
    a = ap.parse_args(argv)
    root = os.path.abspath(a.root)
    rels = [os.path.relpath(os.path.abspath(p), root) for p in a.data]
    routines = []
    for entry in a.routine:
        parts = entry.split("|")
        if len(parts) != 4 or not parts[0] or not parts[2]:
            raise DataError(f"bad routine '{entry}': NAME|HEADER|CALL|RELEASE")
        routines.append({"name": parts[0], "header": parts[1], "call": parts[2], "release": parts[3]})
    outputs = []
    for rel in rels:
        outputs.append(os.path.join(a.out, header_path_rel(rel)))
        outputs.append(os.path.join(a.out, header_path_rel(rel)[:-2] + ".cpp"))
    for u in a.unit:
        outputs.append(os.path.join(a.out, "services", f"register_{u}.cpp"))
    outputs.append(os.path.join(a.out, "units.h"))
    outputs.append(os.path.join(a.out, "services", "contracts.h"))
    outputs.append(os.path.join(a.out, "services", "model.cpp"))
    if a.list_outputs:
        print(";".join(outputs))
        return 0

    model = Model()
    for i, (p, rel) in enumerate(zip(a.data, rels)):
        df = DataFile(p, rel, i)
        _files_by_rel[rel] = df
        model.files.append(df)
        parse_file(model, df)
    build_model(model)
    for u in a.unit:
        if u not in model.units:
            raise DataError(f"unit {u} is declared in CMake but no data file has a 'unit {u}' block")
    for u in model.units:
        if u not in a.unit:
            raise DataError(f"{model.units[u].where}: unit {u} is not declared with vorna_soap_unit")
    for df in model.files:
        base = os.path.join(a.out, header_path(df))
        write_if_changed(base, emit_header(model, df))
        write_if_changed(base[:-2] + ".cpp", emit_source(model, df))
    for u in a.unit:
        write_if_changed(os.path.join(a.out, "services", f"register_{u}.cpp"), emit_unit(model, model.units[u]))
    write_if_changed(os.path.join(a.out, "units.h"), emit_units_header(a.unit, routines))
    write_if_changed(os.path.join(a.out, "services", "contracts.h"), emit_all_header(model))
    write_if_changed(os.path.join(a.out, "services", "model.cpp"), emit_model_index(model))
    return 0


def header_path_rel(rel):
    return rel[:-len(".contracts")] + ".contracts.h" if rel.endswith(".contracts") else rel + ".h"


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except DataError as e:
        print(f"soapgen: {e}", file=sys.stderr)
        sys.exit(1)
