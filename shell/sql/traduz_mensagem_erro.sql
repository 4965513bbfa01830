select vorna.pkg_erro.mensagem_erro(:1) mensagem from dual
