#!/usr/bin/env python3
"""Checks of the contract generator: what it refuses in a data file, and the names it registers."""

import os
import re
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soapgen  # noqa: E402

GOOD = """
namespace Dominio.A
elementforms on
contract Pedido
  Numero  int  optional
  Itens   array ArrayOfItem item Item  optional nillable
  Cor     enum Cor (Dominio.E)  optional
end
contract Item
  Nome  string  optional nillable
end
array ArrayOfItem of Item item Item
namespace Dominio.B
contract Pedido
  Codigo  string  -
end
namespace Dominio.E
enum Cor
  Vermelho Lan\u00e7a
end
namespace Dominio.C
contract Cor
  Valor  int  optional
end
interface IServico
  namespace  @PlatformServiceNamespace
  encoding   "utf-8"
  soapaction @PlatformServiceNamespace "IServico/%operationName%"
  options    document
  info       platform
  op Enviar -> Pedido (Dominio.A)
    pedido  Pedido (Dominio.B)  nillable
    cor     enum Cor (Dominio.E)
    n       int
  op Outro -> Pedido (Dominio.A)
    cor     Cor (Dominio.C)  nillable
end
unit u
  interface IServico
  types auto
end
"""


def run(text, units=("u",)):
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "x.contracts")
        with open(src, "w", encoding="utf-8") as f:
            f.write(text)
        args = ["--root", d, "--out", os.path.join(d, "out"), "--data", src]
        for u in units:
            args += ["--unit", u]
        soapgen._files_by_rel.clear()
        soapgen.main(args)
        with open(os.path.join(d, "out", "services", "register_u.cpp"), encoding="utf-8") as f:
            return f.read()


def steps(out):
    """The unit's steps with their texts in place of the offsets, one line each: kind, namespace, s1 .. s4, flags."""
    lines = out.splitlines()
    start = lines.index("const char kTexts[] =") + 1
    texts, at = {}, 0
    for line in lines[start:]:
        m = re.fullmatch(r'    ("(?:[^"\\]|\\.)*") "\\0"', line)
        if not m:
            break
        literal = m.group(1)
        raw = re.sub(rb"\\([0-7]{3})", lambda o: bytes([int(o.group(1), 8)]),
                     re.sub(rb'\\(["\\])', rb"\1", literal[1:-1].encode()))
        texts[str(at)] = literal
        at += len(raw) + 1
    texts["kNone"] = "nullptr"
    decoded = []
    for line in lines:
        m = re.fullmatch(r"    \{(StepKind::\w+), NsBase::(\w+), \w+, (\w+), (\w+), (\w+), (\w+), (\w+), (\d+u)\},", line)
        if m:
            kind, base, ns, *rest, flags = m.groups()
            decoded.append(", ".join([kind, base + ":" + texts[ns]] + [texts[t] for t in rest] + [flags]))
    return "\n".join(decoded)


class Refusals(unittest.TestCase):
    def refuses(self, text, fragment, units=("u",)):
        with self.assertRaises(soapgen.DataError) as e:
            run(text, units)
        self.assertIn(fragment, str(e.exception))

    def test_bad_data_is_named(self):
        self.refuses(GOOD.replace("Itens   array ArrayOfItem", "Itens   array ArrayOfNada"), "no type ArrayOfNada")
        self.refuses(GOOD.replace("enum Cor (Dominio.E)  optional", "Cor (Dominio.E)  optional"), "is a enum")
        self.refuses(GOOD.replace("Nome  string  optional nillable", "Nome  string  opcional"), "unknown flag")
        self.refuses(GOOD.replace("  Codigo  string  -", "  Codigo  string  -\n  Codigo  int  -"), "twice")
        self.refuses(GOOD.replace("@PlatformServiceNamespace\n", "@PlataformaNamespace\n"), "unknown namespace")
        self.refuses(GOOD.replace("item Item  optional nillable", "item Itm  optional nillable"), "differs")
        self.refuses(GOOD, "not declared with vorna_soap_unit", units=())
        self.refuses(GOOD.replace("unit u", "unit v"), "no data file has a 'unit u' block")
        self.refuses(GOOD.replace("  Nome  string  optional nillable\nend", "  Nome  string  optional nillable"), "unknown flag")
        self.refuses(GOOD.replace("unit u\n  interface IServico\n  types auto\nend", "unit u\n  interface IServico"), "has no end")
        # an operation answers with an element form only where the type has one
        self.refuses(GOOD.replace("op Outro -> Pedido", "op Outro -> element array ArrayOfItem"), "has no element form")
        self.refuses(GOOD.replace("op Outro -> Pedido (Dominio.A)", "op Outro -> element enum Cor (Dominio.E)"),
                     "only contracts and arrays have element forms")


class Registrations(unittest.TestCase):
    def test_platform_rules_and_own_names(self):
        generated = run(GOOD)
        out = steps(generated)
        # every step is numbers only (no address to relocate when the library loads)
        table = generated.split("kSteps[] = {\n")[1].split("\n};")[0]
        self.assertEqual(len(table.splitlines()), len(out.splitlines()))
        # parameter information: contract (nillable), enumeration (no flag), int none; then the result
        self.assertIn('"Enviar", "pedido", nullptr, nullptr, 4u', out)
        self.assertIn('"Enviar", "cor", nullptr, nullptr, 0u', out)
        self.assertNotIn('"Enviar", "n"', out)
        self.assertIn('"Enviar", "EnviarResult", nullptr, nullptr, 4u', out)
        self.assertIn('[ReturnName=\\"EnviarResult\\"]', out)
        # namesakes: the first contract keeps the XML name, the next one takes 2; the enumeration gives way to the
        # contract of the same name; element forms carry the XML name as external name
        self.assertIn('"Pedido", nullptr', out)
        self.assertIn('"Pedido2", "Pedido"', out)
        self.assertIn('"Cor", nullptr', out)
        self.assertIn('"Cor2", "Cor"', out)
        self.assertIn('"Pedido_Element", "Pedido"', out)
        # a type's registration names the type's namespace itself, as one of the unit's texts
        self.assertIn('StepKind::XSClass, ContractBase:"Dominio.A", "Pedido", nullptr', out)
        self.assertIn('StepKind::XSClass, ContractBase:"Dominio.B", "Pedido2", "Pedido"', out)
        self.assertIn('StepKind::XSInfo, ContractBase:"Dominio.E", "Cor2", "Cor"', out)
        # item names follow the complex types
        self.assertLess(out.index('StepKind::XSClass'), out.index('StepKind::PropName'))
        self.assertIn('[ArrayItemName=\\"Item\\"]', out)


if __name__ == "__main__":
    unittest.main()
