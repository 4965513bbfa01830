Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota
