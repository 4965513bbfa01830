// Field mapping of the boleto-issuing web API: which dataset column feeds which JSON field of a boleto request, and as
// which kind of JSON value.
//
// Contract:
// - BuildBoletoApiFieldMap() creates the five lists (MapaTitulo, MapaTipoImpressao, MapaCedente, MapaConta,
//   MapaConvenio, in that order) and fills them in that order. It runs once at library load; a second call while the
//   lists exist does nothing.
// - ReleaseBoletoApiFieldMap() runs once at unload: for each list that exists, in the same order, it destroys every
//   entry in list order, then the list, and clears the reference. A second call does nothing.
// - Between the two the lists are not changed; reading them from any thread is safe.
// - Each list string carries one entry as its object. MapaTitulo and MapaTipoImpressao use the entry's dataset column
//   as the string (empty for the entries no column feeds, so several strings are empty); the beneficiary, account and
//   agreement lists use the API field name as the string and leave both names of the entry empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorna::services::partners {

// Kind of JSON value a field is written as; the ordinals are those of the original enumeration (0 to 6).
enum class TJSONTipoCampo : std::uint8_t {
  tpString,
  tpNumeric,
  tpInteger,
  tpBoolean,
  tpDate,
  tpDateTime,
  tpMoney,
};

// One mapping entry: a plain record with three read-write properties.
class TDeDadosParaJSON {
 public:
  TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon);
  ~TDeDadosParaJSON();
  TDeDadosParaJSON(const TDeDadosParaJSON&) = delete;
  TDeDadosParaJSON& operator=(const TDeDadosParaJSON&) = delete;

  const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
  void setNomeColunaDataSet(std::string value) { FNomeColunaDataSet = std::move(value); }
  const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
  void setNomeColunaAPI(std::string value) { FNomeColunaAPI = std::move(value); }
  TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
  void setTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

  // Entries alive in this process; unload must bring it back to where load found it.
  static std::size_t LiveInstances();

 private:
  std::string FNomeColunaDataSet;
  std::string FNomeColunaAPI;
  TJSONTipoCampo FTipoDoCampoJSON;
};

// An unsorted string list that keeps insertion order and allows duplicates; each string carries an entry as its
// object. The list does not own its objects: the module that fills it destroys them before the list.
class TBoletoFieldList {
 public:
  int Add(std::string_view text, TDeDadosParaJSON* object);  // returns the new item's index
  int Count() const { return static_cast<int>(FItems.size()); }
  const std::string& Strings(int index) const;            // throws std::out_of_range
  TDeDadosParaJSON* Objects(int index) const;             // throws std::out_of_range
  // Index of the first string equal to text, compared without regard to ASCII case; -1 when absent.
  int IndexOf(std::string_view text) const;

 private:
  struct Item {
    std::string text;
    TDeDadosParaJSON* object;
  };
  std::vector<Item> FItems;
};

// The five lists; null before the build and after the release.
TBoletoFieldList* MapaTitulo();
TBoletoFieldList* MapaTipoImpressao();
TBoletoFieldList* MapaCedente();
TBoletoFieldList* MapaConta();
TBoletoFieldList* MapaConvenio();

void BuildBoletoApiFieldMap();
void ReleaseBoletoApiFieldMap();

}  // namespace vorna::services::partners
