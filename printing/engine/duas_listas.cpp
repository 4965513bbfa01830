/*
 * Prints products and services in two areas of one form, leaving the sheet when the product area
 * is full or a pass of services ends with rows still to come. A counting pass walks both queries
 * first; the counts it leaves, together with the cursors, steer each turn of the loop. The maps
 * read the row under the cursor, so a query moves on only after its row is out. The sheet step is
 * entered from the loop and also from the middle of a product's description, and both work on the
 * same counts, cursors and pending service text.
 */
#include "printing/engine/duas_listas.h"

#include <stdexcept>
#include <string>

#include "platform/text/text.h"
#include "printing/engine/fatias.h"
#include "shell/text_helpers.h"

namespace vorna::engine {

namespace {

constexpr int kProdutos = 0;
constexpr int kServicos = 1;
constexpr std::size_t kRetencao = 2;  // Soma3

// Rounds up: 100 characters at a width of 45 give (100 + 44) / 45 = 3.
int fatiasDe(std::size_t comprimento, int largura) {
  return static_cast<int>((comprimento + static_cast<std::size_t>(largura) - 1) / static_cast<std::size_t>(largura));
}

std::string descricaoLimpa(TQuery& q, Filtro filtro) { return Filtra(q.FieldByName("DESCRICAO").AsString(), filtro); }

class Listas {
 public:
  Listas(Documento& doc, Corpo& corpo, const DuasListas& d)
      : doc_(doc), corpo_(corpo), d_(d), produtos_(doc.Itens()), servicos_(doc.Consulta(d.servicos)) {}

  void Imprime() {
    conta();
    while (!produtos_.Eof() || !servicos_.Eof()) {
      bool progrediu = false;
      if (!produtos_.Eof() &&
          (restantesProdutos_ > 1 || (restantesProdutos_ == 1 && restantesServicos_ <= d_.servicosComUltimoProduto))) {
        if (desconto(produtos_))
          imprimeDescontoProduto();
        else
          imprimeProduto();
        // Moves on before the sheet step, which asks Eof whether products remain: after the tenth
        // and last product of a ten-line area it finds none, so no carry label prints.
        produtos_.Next();
        --restantesProdutos_;
        progrediu = true;
      }
      if (passo(false)) progrediu = true;
      // The held-back last product: the services go on as if the product area were full.
      if (!progrediu && !passo(true))
        throw std::logic_error("a impressão de produtos e serviços não avança: restam produtos ou serviços");
    }
  }

 private:
  void conta() {
    const auto largura = static_cast<std::size_t>(d_.larguraDescricao);
    for (produtos_.First(); !produtos_.Eof(); produtos_.Next()) {
      ++restantesProdutos_;
      const std::size_t n = Length(produtos_.FieldByName("DESCRICAO").AsString());
      const int limite = d_.fatiasNaContagem > 0 ? d_.fatiasNaContagem : d_.fatiasDescricao;
      // At width 45 and a bound of 4, 300 characters weigh 1 + 4 = 5. The loop takes off one per
      // row, not per slice, so this count only steers the hold-back; Eof ends the list.
      if (n > largura) restantesProdutos_ += std::min(fatiasDe(n, d_.larguraDescricao), limite);
    }
    for (servicos_.First(); !servicos_.Eof(); servicos_.Next()) {
      ++restantesServicos_;
      const std::size_t n = Length(servicos_.FieldByName("DESCRICAO").AsString());
      // One long service is enough to lift the hold-back: a single short product with 13 services,
      // one of them 100 characters long, counts 1 + 3 = 4 and prints at once.
      if (n > largura) restantesProdutos_ += fatiasDe(n, d_.larguraDescricao);
    }
    // Kept apart because restantesServicos_ falls as services print, while a product discount may
    // come up after that.
    comServicos_ = restantesServicos_ > 0;
    produtos_.First();
    servicos_.First();
  }

  // The first line of `larguraDescricao`, the further ones of `larguraContinuacao`, at most `linhasDescricao`.
  std::vector<std::string> fatiasDaDescricao(const std::string& texto) const {
    const int primeira = d_.larguraDescricao;
    const int outras = d_.larguraContinuacao > 0 ? d_.larguraContinuacao : primeira;
    const int linhas = d_.linhasDescricao > 0 ? d_.linhasDescricao : d_.fatiasDescricao;
    std::vector<std::string> fatias = Fatias(texto, primeira, std::min(linhas, 1));
    if (fatias.empty()) return fatias;
    // With 27 for the first line and 32 for the others, 100 characters leave 73 here, cut into 32,
    // 32 and 9: four lines in all.
    const long resto = static_cast<long>(Length(texto)) - primeira;
    if (resto <= 0) return fatias;
    for (std::string& f : Fatias(Copy(texto, static_cast<long>(primeira) + 1, resto), outras, linhas - 1))
      fatias.push_back(std::move(f));
    return fatias;
  }

  void imprimeDescricao(int linha, const std::string& texto) {
    if (d_.fonteDescricao == kImp)
      doc_.Imp(linha, d_.colunaDescricao, texto);
    else
      doc_.ImpF(linha, d_.colunaDescricao, texto, d_.fonteDescricao);
  }

  // Without a colunaTipo the column is not read, so a query lacking it raises nothing.
  bool desconto(TQuery& q) const { return d_.colunaTipo && q.FieldByName(d_.colunaTipo).AsString() == "D"; }

  void imprimeDescontoProduto() {
    corpo_.Soma(produtos_.FieldByName("VALOR_TOTAL").AsFloat(), kProdutos);
    const int linha = corpo_.Linha(TipoLinha::SemLugar, kProdutos);
    if (!comServicos_) ImprimeMapa(doc_, d_.descontoProduto, linha);
  }

  void imprimeProduto() {
    if (d_.semProduto != nullptr && d_.semProduto(produtos_)) {
      corpo_.Linha(TipoLinha::SemLugar, kProdutos);
      return;
    }
    const int linha = corpo_.Linha(TipoLinha::Item, kProdutos);
    ImprimeMapa(doc_, d_.produto, linha);
    // Added before the slices, since the sheet may be left between them and its carry label must
    // already include this row.
    corpo_.Soma(produtos_.FieldByName("VALOR_TOTAL").AsFloat(), kProdutos);
    const std::vector<std::string> fatias = fatiasDaDescricao(descricaoLimpa(produtos_, d_.filtroProduto));
    for (std::size_t k = 0; k < fatias.size(); ++k) {
      if (k > 0) {
        // The slice's place is counted on the sheet before the step, which may leave the sheet first (the carry
        // label then takes the slice's line); the slice goes on the next line of whichever sheet is open.
        corpo_.Lugar(kProdutos);
        passo(false);
      }
      imprimeDescricao(k == 0 ? linha : corpo_.Linha(TipoLinha::SemLugar, kProdutos), fatias[k]);
    }
  }

  void imprimeServico(int linha, const std::string& texto) {
    if (texto.empty()) return;
    if (d_.fonteServico == kImp)
      doc_.Imp(linha, d_.colunaServico, texto);
    else
      doc_.ImpF(linha, d_.colunaServico, texto, d_.fonteServico);
  }

  std::string tiraDoPendente() {
    std::string linha = Copy(pendente_, 1, d_.larguraServico);
    pendente_ = Copy(pendente_, static_cast<long>(d_.larguraServico) + 1, static_cast<long>(Length(pendente_)));
    return linha;
  }

  // Gives whether it printed a service line or left the sheet.
  bool passo(bool areaCheia) {
    bool fez = false;
    if (produtos_.Eof() || areaCheia || corpo_.LugaresNaFolha(kProdutos) >= d_.limiteProdutos) {
      int passes = 0;
      while (!servicos_.Eof() && passes < d_.passes) {
        // With eleven products and one service, the first sheet takes ten products and no service;
        // the service follows p11 on the second.
        if (!produtos_.Eof() && restantesServicos_ == 1) break;
        ++passes;
        fez = true;
        int linha = 0;
        if (pendente_.empty() && desconto(servicos_)) {
          ImprimeMapa(doc_, d_.descontoServico, corpo_.Linha(TipoLinha::Item, kServicos) + 1);
          servicos_.Next();
          --restantesServicos_;
          continue;
        }
        // Only a service that starts here adds its value and prints its map; one resumed from
        // pendente_ would otherwise be summed twice.
        if (pendente_.empty()) {
          corpo_.Soma(servicos_.FieldByName("VALOR_TOTAL").AsFloat(), kServicos);
          linha = corpo_.Linha(TipoLinha::Item, kServicos);
          ImprimeMapa(doc_, d_.servico, linha);
          pendente_ = descricaoLimpa(servicos_, d_.filtroServico);
        } else {
          linha = corpo_.Linha(TipoLinha::Continuacao, kServicos);
        }
        imprimeServico(linha, tiraDoPendente());
        if (Length(pendente_) >= 2) {
          // Leaves before the count and the cursor move, so the next pass resumes this same
          // service from pendente_.
          if (passes == d_.passes && !d_.segundaLinhaNoUltimoLugar) break;  // the rest goes on on the next sheet
          ++passes;
          imprimeServico(corpo_.Linha(TipoLinha::Continuacao, kServicos), RemoveAccents(tiraDoPendente()));
        }
        if (pendente_.empty()) {
          const double irrf = servicos_.FieldByName("IRRF").AsFloat();
          if (irrf > 0 && !d_.retencao.empty()) {
            // A running sum: 100 at 2% gives 2, then 300 at 1% makes it 5. The map reads IRRF from
            // the current row, so it prints before Next.
            doc_.Trabalho().Soma[kRetencao] += servicos_.FieldByName("VALOR_TOTAL").AsFloat() * irrf / 100;
            ImprimeMapa(doc_, d_.retencao, corpo_.Linha(TipoLinha::Continuacao, kServicos));
          }
          servicos_.Next();
        }
        --restantesServicos_;
      }
      if (d_.aposServicos) d_.aposServicos(doc_, corpo_);
    } else {
      return false;
    }
    // With nothing left the sheet stays open, so the last one gets no carry label.
    if (!produtos_.Eof() || !servicos_.Eof() || !pendente_.empty()) {
      corpo_.QuebraAgora();
      fez = true;
    }
    return fez;
  }

  Documento& doc_;
  Corpo& corpo_;
  const DuasListas& d_;
  TQuery& produtos_;
  TQuery& servicos_;
  int restantesProdutos_ = 0;
  int restantesServicos_ = 0;
  bool comServicos_ = false;
  // The unprinted text of the service under the cursor, kept across passes and sheets; empty means
  // the next turn starts a service.
  std::string pendente_;
};

}  // namespace

// The counts and the pending text live for one call; the sums in Trabalho stay with the document.
void ImprimeDuasListas(Documento& documento, Corpo& corpo, const DuasListas& listas) {
  Listas(documento, corpo, listas).Imprime();
}

}  // namespace vorna::engine
