-- What the Lusvar return forms read of an entry invoice beyond the returns' own columns: the rural property the
-- invoice was issued for (its address wins over the customer's) and its internal-use mark.

ALTER TABLE VORNA_MAT.NOTA_ENTRADA ADD (ID_PROPRIEDADE_RURAL NUMBER);

ALTER TABLE VORNA_MAT.NOTA_ENTRADA ADD (USO_INTERNO VARCHAR2(1));
