select VORNA.PKG_VORNA.Get_Empresa EMPRESA from dual
