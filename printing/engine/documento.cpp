#include "printing/engine/documento.h"

#include <stdexcept>

#include "printing/engine/texto.h"

namespace vorna::engine {

double Trabalho::valor(ValorTrabalho v) const {
  switch (v) {
    case ValorTrabalho::Numero: return Numero;
    case ValorTrabalho::Folha: return Folha;
    case ValorTrabalho::TotalFolhas: return TotalFolhas;
    case ValorTrabalho::Linha: return Linha;
    case ValorTrabalho::LinhasCorpo: return LinhasCorpo;
    case ValorTrabalho::Soma: return Soma[0];
    case ValorTrabalho::Soma2: return Soma[1];
    case ValorTrabalho::Soma3: return Soma[2];
    case ValorTrabalho::Soma4: return Soma[3];
  }
  return 0;
}

Variant Documento::Le(const Dado& d) {
  switch (d.origem) {
    case Origem::Cabecalho: return Cabecalho().FieldByName(d.nome).Value();
    case Origem::Item: return Itens().FieldByName(d.nome).Value();
    case Origem::Consulta: return Consulta(d.nome).FieldByName(d.coluna).Value();
    case Origem::Janela: return Janela(d.nome);
    case Origem::Literal: return Variant::fromString(d.nome);
    case Origem::Trabalho: return Variant::fromDouble(trabalho_.valor(d.trabalho));
    case Origem::Modelo: return Variant::fromString(TextoModelo(*this, d.nome));
    case Origem::Regra: {
      std::optional<std::string> r = d.regra(*this, d.nome);
      return r ? Variant::fromString(*r) : Variant::Null();
    }
    case Origem::Juncao: return Variant::fromString(TextoDoMapa(*this, Mapa(d.partes, d.nPartes)));
    case Origem::Nenhuma: break;
  }
  return Variant::Null();
}

void Documento::Imp(int linha, int coluna, const std::string& texto) {
  if (texto_ != nullptr)
    texto_->Imp(linha, coluna, texto);
  else
    RD().Imp(linha, coluna, texto);
}

void Documento::ImpF(int linha, int coluna, const std::string& texto, int fonte) {
  if (texto_ != nullptr)
    texto_->Imp(linha, coluna, texto);
  else
    RD().ImpF(linha, coluna, texto, fonte);
}

void Documento::NovaPagina() {
  if (texto_ != nullptr)
    texto_->NovaPagina();
  else
    RD().NovaPagina();
}

bool Documento::ConfirmaImpressao() { MembroInexistente("o documento", "o componente", "PrintDialog1"); }

void MembroInexistente(std::string_view fonte, std::string_view oque, std::string_view nome) {
  throw std::runtime_error(std::string(fonte) + ": " + std::string(oque) + " " + std::string(nome) + " não existe");
}

}  // namespace vorna::engine
