-- The rights of a workstation's role on a database that vorna-host init made: reading and writing the rows of the
-- schemas' tables and calling the dialect's functions, nothing that creates, alters or drops (init made every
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
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO %I', s, grantee);
    EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO %I', s, grantee);
  END LOOP;
  -- The dialect's own tables are read only; its functions are called.
  EXECUTE format('GRANT USAGE ON SCHEMA public TO %I', grantee);
  EXECUTE format('GRANT SELECT ON public.dual, public.ora_dialect TO %I', grantee);
  EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO %I', grantee);
END
$grant$;
