-- The rights of a workstation's role on a database that vorna-host init made: reading the rows of the schemas'
-- tables, writing only those that printing and the billing-type window write (each with the one kind of write their
-- statements make), and calling the dialect's functions; nothing that creates, alters or drops (init made every
-- function a print calls). Run it as the database's owner, the role that ran init, once per workstation role:
--   psql "host=dbserver dbname=vorna" -v role=caixa1 -f scripts/server-grant.sql
-- The role's name is given to the server as a name, never as SQL text.
\set ON_ERROR_STOP on
\if :{?role}
\else
  \echo 'server-grant.sql: give the role as psql -v role=NAME'
  \quit
\endif
SELECT set_config('vorna.grant_role', :'role', false) AS grant_role \gset
DO $grant$
DECLARE
  grantee text := current_setting('vorna.grant_role');
  s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['vorna', 'vorna_ven', 'vorna_fin', 'vorna_fis', 'vorna_mat', 'vorna_pec', 'vorna_agr',
                           'vorna_coop', 'vorna_nfe', 'vorna_pcp', 'vorna_rh'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', s, grantee);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %I', s, grantee);
  END LOOP;
  -- What a print writes back: numbers, printed marks, status and series of the documents and their titles, the
  -- invoice sequence (which a numbering run also locks: LOCK TABLE ... IN EXCLUSIVE MODE asks for UPDATE), the
  -- current accounts a return moves. The billing-type window changes the orders' billing type.
  EXECUTE format('GRANT UPDATE ON vorna_mat.nota_saida, vorna_mat.nota_saida_sequencia, vorna_fin.titulo_receber, '
                 'vorna_nfe.nota_fiscal, vorna_ven.pedido, vorna_ven.devolucao_cliente, '
                 'vorna_ven.conta_corrente_entidade, vorna_ven.conta_corrente_produto TO %I', grantee);
  -- The host's hand-over: the chosen documents (each session sees its own rows) and the session's parameters, which
  -- the library reads and deletes; the change log that the orders' billing-type trigger writes; the accounting
  -- report's inconsistencies, moved from the pending ones and emptied.
  EXECUTE format('GRANT INSERT, DELETE ON vorna.clausula_in, vorna.vorna_session TO %I', grantee);
  EXECUTE format('GRANT INSERT ON vorna.parametro_log TO %I', grantee);
  EXECUTE format('GRANT INSERT, DELETE ON vorna_fis.inconsistencia_contabilizacao TO %I', grantee);
  EXECUTE format('GRANT DELETE ON vorna_fis.inconsistencia_pendente TO %I', grantee);
  -- The dialect's own tables are read only; its functions are called.
  EXECUTE format('GRANT USAGE ON SCHEMA public TO %I', grantee);
  EXECUTE format('GRANT SELECT ON public.dual, public.ora_dialect TO %I', grantee);
  EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO %I', grantee);
END
$grant$;
