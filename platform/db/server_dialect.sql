-- dialect version 3
-- The Oracle functions of the dialect layer on the database server, created once per database by the first
-- connection that finds them missing or older (the version above; raise it with every change of this file).
-- They answer as the embedded engine's functions (functions.cpp) answer: the empty text is NULL, numbers become
-- text with the decimal comma, dates are TDateTime numbers (days since 30/12/1899), texts count characters.
--
-- Every argument arrives as text: the connection wraps each argument of an ORA_ function in ora_t(), which keeps
-- a text as it is and marks a number with a leading chr(2), so that one function takes numbers and texts alike
-- (as Oracle converts them) and still tells them apart where Oracle does (TO_CHAR of a text, || of a number).

CREATE SCHEMA IF NOT EXISTS vorna;
CREATE SCHEMA IF NOT EXISTS vorna_ven;
CREATE SCHEMA IF NOT EXISTS vorna_fin;
CREATE SCHEMA IF NOT EXISTS vorna_fis;
CREATE SCHEMA IF NOT EXISTS vorna_mat;
CREATE SCHEMA IF NOT EXISTS vorna_pec;
CREATE SCHEMA IF NOT EXISTS vorna_agr;
CREATE SCHEMA IF NOT EXISTS vorna_coop;
CREATE SCHEMA IF NOT EXISTS vorna_nfe;
CREATE SCHEMA IF NOT EXISTS vorna_pcp;
CREATE SCHEMA IF NOT EXISTS vorna_rh;

CREATE TABLE IF NOT EXISTS public.dual (dummy varchar(1));
INSERT INTO public.dual SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM public.dual);
CREATE TABLE IF NOT EXISTS public.ora_dialect (version integer NOT NULL);

-- ---- argument wrapping ----
CREATE OR REPLACE FUNCTION public.ora_t(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION public.ora_t(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT chr(2) || v::text $$;
CREATE OR REPLACE FUNCTION public.ora_t(v double precision) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT chr(2) || v::text $$;
CREATE OR REPLACE FUNCTION public.ora_t(v bigint) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT chr(2) || v::text $$;
CREATE OR REPLACE FUNCTION public.ora_t(v integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT chr(2) || v::text $$;
CREATE OR REPLACE FUNCTION public.ora_t(v boolean) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT chr(2) || (CASE WHEN v THEN 1 ELSE 0 END)::text $$;

CREATE OR REPLACE FUNCTION public.ora_isnum(a text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT left(a, 1) = chr(2) $$;

-- Oracle's text of a number with the decimal comma, 13 significant digits: 7.5 -> '7,5', 0.5 -> ',5'.
CREATE OR REPLACE FUNCTION public.ora_num_text(v numeric) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE s text;
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  IF v = 0 THEN RETURN '0'; END IF;
  s := trim_scale(round(v, greatest(0, 12 - floor(log(abs(v)))::int)))::text;
  s := replace(s, '.', ',');
  IF s LIKE '0,%' THEN s := substr(s, 2);
  ELSIF s LIKE '-0,%' THEN s := '-' || substr(s, 3);
  END IF;
  RETURN s;
END $$;

-- A text as a number: the decimal comma (a point when there is no comma), blanks around.
CREATE OR REPLACE FUNCTION public.ora_parse_num(a text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE t text := btrim(a);
BEGIN
  IF t IS NULL OR t = '' THEN RETURN NULL; END IF;
  IF t !~ '^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?$' THEN
    RAISE EXCEPTION 'ORA-01722: invalid number';
  END IF;
  IF position(',' IN t) > 0 THEN
    IF position('.' IN t) > 0 THEN RAISE EXCEPTION 'ORA-01722: invalid number'; END IF;
    t := replace(t, ',', '.');
  END IF;
  RETURN t::numeric;
END $$;

CREATE OR REPLACE FUNCTION public.ora_n(a text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN a IS NULL THEN NULL WHEN left(a, 1) = chr(2) THEN substr(a, 2)::numeric ELSE public.ora_parse_num(a) END
$$;
CREATE OR REPLACE FUNCTION public.ora_s(a text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN a IS NULL OR a = '' THEN NULL WHEN left(a, 1) = chr(2) THEN public.ora_num_text(substr(a, 2)::numeric) ELSE a END
$$;
CREATE OR REPLACE FUNCTION public.ora_i(a text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(public.ora_n(a))::bigint $$;

-- ---- dates ----
CREATE OR REPLACE FUNCTION public.ora_nls_date() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('vorna.nls_date_format', true), ''), 'DD/MM/YYYY')
$$;

CREATE OR REPLACE FUNCTION public.ora_encode(y int, m int, d int, h int, mi int, s int) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF y < 1 OR y > 9999 THEN RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0'; END IF;
  RETURN (make_date(y, m, d) - date '1899-12-30') + (h * 3600 + mi * 60 + s) / 86400.0;
EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format OR data_exception THEN
  IF SQLERRM LIKE 'ORA-%' THEN RAISE; END IF;
  RAISE EXCEPTION 'ORA-01839: date not valid';
END $$;

CREATE OR REPLACE FUNCTION public.ora_stamp(d numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
  SELECT timestamp '1899-12-30' + round(d * 86400) * interval '1 second'
$$;

CREATE OR REPLACE FUNCTION public.ora_date_fmt(d numeric, fmt text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  ts timestamp := public.ora_stamp(d);
  up text := upper(fmt);
  out text := '';
  i int := 1;
  n int := length(fmt);
  e int;
  months text[] := ARRAY['JAN','FEV','MAR','ABR','MAI','JUN','JUL','AGO','SET','OUT','NOV','DEZ'];
  h int := extract(hour FROM ts);
BEGIN
  IF extract(year FROM ts) < 1 OR extract(year FROM ts) > 9999 THEN
    RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
  END IF;
  WHILE i <= n LOOP
    IF substr(fmt, i, 1) = '"' THEN
      e := position('"' IN substr(fmt, i + 1));
      IF e = 0 THEN e := n - i + 1; END IF;
      out := out || substr(fmt, i + 1, e - 1);
      i := i + e + 1;
    ELSIF substr(up, i, 4) IN ('YYYY', 'RRRR') THEN out := out || to_char(ts, 'YYYY'); i := i + 4;
    ELSIF substr(up, i, 2) IN ('YY', 'RR') THEN out := out || to_char(ts, 'YY'); i := i + 2;
    ELSIF substr(up, i, 5) = 'MONTH' THEN out := out || months[extract(month FROM ts)::int]; i := i + 5;
    ELSIF substr(up, i, 3) = 'MON' THEN out := out || months[extract(month FROM ts)::int]; i := i + 3;
    ELSIF substr(up, i, 2) = 'MM' THEN out := out || to_char(ts, 'MM'); i := i + 2;
    ELSIF substr(up, i, 2) = 'MI' THEN out := out || to_char(ts, 'MI'); i := i + 2;
    ELSIF substr(up, i, 2) = 'DD' THEN out := out || to_char(ts, 'DD'); i := i + 2;
    ELSIF substr(up, i, 4) = 'HH24' THEN out := out || to_char(ts, 'HH24'); i := i + 4;
    ELSIF substr(up, i, 4) = 'HH12' THEN out := out || to_char(ts, 'HH12'); i := i + 4;
    ELSIF substr(up, i, 2) = 'HH' THEN out := out || to_char(ts, 'HH12'); i := i + 2;
    ELSIF substr(up, i, 2) = 'SS' THEN out := out || to_char(ts, 'SS'); i := i + 2;
    ELSIF substr(up, i, 2) IN ('AM', 'PM') THEN out := out || CASE WHEN h < 12 THEN 'AM' ELSE 'PM' END; i := i + 2;
    ELSIF substr(up, i, 1) ~ '[A-Z]' THEN RAISE EXCEPTION 'ORA-01821: date format not recognized: %', fmt;
    ELSE out := out || substr(fmt, i, 1); i := i + 1;
    END IF;
  END LOOP;
  RETURN nullif(out, '');
END $$;

CREATE OR REPLACE FUNCTION public.ora_parse_date(s text, fmt text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  up text := upper(fmt);
  y int := 0; mo int := 1; d int := 1; h int := 0; mi int := 0; se int := 0;
  pm boolean := false; ampm boolean := false;
  i int := 1; j int := 1; n int := length(up); sn int := length(s);
  val int;
  digits int;
BEGIN
  WHILE i <= n LOOP
    IF substr(up, i, 2) IN ('AM', 'PM') THEN
      ampm := true;
      WHILE j <= sn AND substr(s, j, 1) = ' ' LOOP j := j + 1; END LOOP;
      pm := upper(substr(s, j, 1)) = 'P';
      j := least(sn + 1, j + 2);
      i := i + 2;
      CONTINUE;
    END IF;
    digits := CASE WHEN substr(up, i, 4) IN ('YYYY', 'RRRR') THEN 4
                   WHEN substr(up, i, 2) IN ('YY', 'RR', 'MM', 'MI', 'DD', 'HH', 'SS') THEN 2 ELSE 0 END;
    IF digits = 0 THEN
      IF j <= sn AND substr(s, j, 1) !~ '[0-9]' THEN j := j + 1; END IF;
      i := i + 1;
      CONTINUE;
    END IF;
    WHILE j <= sn AND substr(s, j, 1) = ' ' LOOP j := j + 1; END LOOP;
    val := 0;
    DECLARE k int := 0;
    BEGIN
      WHILE j <= sn AND k < digits AND substr(s, j, 1) ~ '[0-9]' LOOP
        val := val * 10 + substr(s, j, 1)::int; j := j + 1; k := k + 1;
      END LOOP;
      IF k = 0 THEN RAISE EXCEPTION 'ORA-01858: a non-numeric character was found where a numeric was expected: %', s; END IF;
    END;
    IF substr(up, i, 4) IN ('YYYY', 'RRRR') THEN y := val; i := i + 4;
    ELSIF substr(up, i, 2) IN ('YY', 'RR') THEN y := val + CASE WHEN val < 50 THEN 2000 ELSE 1900 END; i := i + 2;
    ELSIF substr(up, i, 2) = 'MM' THEN mo := val; i := i + 2;
    ELSIF substr(up, i, 2) = 'MI' THEN mi := val; i := i + 2;
    ELSIF substr(up, i, 2) = 'DD' THEN d := val; i := i + 2;
    ELSIF substr(up, i, 4) IN ('HH24', 'HH12') THEN h := val; i := i + 4;
    ELSIF substr(up, i, 2) = 'HH' THEN h := val; i := i + 2;
    ELSE se := val; i := i + 2;
    END IF;
  END LOOP;
  WHILE j <= sn AND substr(s, j, 1) = ' ' LOOP j := j + 1; END LOOP;
  IF j <= sn THEN RAISE EXCEPTION 'ORA-01830: date format picture ends before converting entire input string: %', s; END IF;
  IF ampm THEN h := h % 12 + CASE WHEN pm THEN 12 ELSE 0 END; END IF;
  IF mo < 1 OR mo > 12 OR d < 1 OR h > 23 OR mi > 59 OR se > 59 THEN RAISE EXCEPTION 'ORA-01839: date not valid: %', s; END IF;
  RETURN public.ora_encode(y, mo, d, h, mi, se);
END $$;

CREATE OR REPLACE FUNCTION public.ora_text_to_date(a text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE t text := btrim(a); m text[];
BEGIN
  IF length(t) >= 10 AND substr(t, 5, 1) = '-' AND substr(t, 8, 1) = '-' THEN
    RETURN public.ora_parse_date(t, CASE WHEN length(t) > 10 THEN 'YYYY-MM-DD HH24:MI:SS' ELSE 'YYYY-MM-DD' END);
  END IF;
  m := regexp_match(t, '^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})(?: +([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?)?$');
  IF m IS NOT NULL AND m[1]::int BETWEEN 1 AND 31 AND m[2]::int BETWEEN 1 AND 12 THEN
    RETURN public.ora_encode(m[3]::int, m[2]::int, m[1]::int, coalesce(m[4], '0')::int, coalesce(m[5], '0')::int,
                             coalesce(m[6], '0')::int);
  END IF;
  RETURN public.ora_parse_date(t, public.ora_nls_date());
END $$;

CREATE OR REPLACE FUNCTION public.ora_sysdate() RETURNS double precision LANGUAGE sql STABLE AS $$
  SELECT (extract(epoch FROM localtimestamp(0)) / 86400 + 25569)::double precision
$$;

-- ---- numbers ----
CREATE OR REPLACE FUNCTION public.ora_number_format(v numeric, fmt_in text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  fmt text := upper(fmt_in);
  fm boolean := false;
  dec int; ip text; fp text; decimals int; r numeric; neg boolean; digits text; int_digits text; frac text;
  positions int := 0; first_zero int; out text[]; di int; printed boolean := false; k int; ch text; more boolean;
  result text; p int;
BEGIN
  IF left(fmt, 2) = 'FM' THEN fm := true; fmt := substr(fmt, 3); END IF;
  dec := coalesce(nullif(least(nullif(position('.' IN fmt), 0), nullif(position('D' IN fmt), 0)), 0), 0);
  IF dec = 0 THEN ip := fmt; fp := ''; ELSE ip := substr(fmt, 1, dec - 1); fp := substr(fmt, dec + 1); END IF;
  IF ip !~ '^[90G,]*$' OR fp !~ '^[90]*$' THEN RAISE EXCEPTION 'ORA-01481: invalid number format model: %', fmt_in; END IF;
  decimals := length(fp);
  r := round(v, decimals);
  neg := r < 0;
  digits := to_char(abs(r), 'FM' || repeat('0', 40) || CASE WHEN decimals > 0 THEN '.' || repeat('0', decimals) ELSE '' END);
  int_digits := ltrim(split_part(digits, '.', 1), '0');
  frac := CASE WHEN decimals > 0 THEN split_part(digits, '.', 2) ELSE '' END;
  FOR k IN 1..length(ip) LOOP
    IF substr(ip, k, 1) IN ('9', '0') THEN positions := positions + 1; END IF;
  END LOOP;
  IF length(int_digits) > positions THEN RETURN repeat('#', length(fmt) + 1); END IF;
  IF int_digits = '' AND decimals = 0 AND positions > 0 THEN int_digits := '0'; END IF;
  first_zero := position('0' IN ip);
  out := array_fill(' '::text, ARRAY[greatest(length(ip), 1)]);
  di := length(int_digits);
  FOR k IN REVERSE length(ip)..1 LOOP
    ch := substr(ip, k, 1);
    IF ch IN ('9', '0') THEN
      IF di >= 1 THEN out[k] := substr(int_digits, di, 1); di := di - 1; printed := true;
      ELSIF first_zero > 0 AND k >= first_zero THEN out[k] := '0'; printed := true;
      END IF;
    ELSE
      more := di >= 1 OR (first_zero > 0 AND k > first_zero);
      IF printed AND more THEN out[k] := CASE WHEN ch = 'G' THEN '.' ELSE ',' END; END IF;
    END IF;
  END LOOP;
  result := ' ' || CASE WHEN length(ip) = 0 THEN '' ELSE array_to_string(out, '') END;
  IF dec > 0 THEN result := result || CASE WHEN substr(fmt, dec, 1) = 'D' THEN ',' ELSE '.' END || frac; END IF;
  IF neg THEN
    p := length(result) - length(ltrim(result, ' ')) + 1;
    IF p > length(result) OR p = 1 THEN result := '-' || result;
    ELSE result := overlay(result PLACING '-' FROM p - 1 FOR 1);
    END IF;
  END IF;
  IF fm THEN result := ltrim(result, ' '); END IF;
  RETURN nullif(result, '');
END $$;

-- ---- the functions the translation calls ----
CREATE OR REPLACE FUNCTION public.ora_concat(VARIADIC a text[]) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(string_agg(public.ora_s(x), '' ORDER BY i), '') FROM unnest(a) WITH ORDINALITY AS u(x, i)
$$;
CREATE OR REPLACE FUNCTION public.ora_date_text(a text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN a IS NULL THEN NULL WHEN public.ora_isnum(a) THEN public.ora_date_fmt(public.ora_n(a), public.ora_nls_date())
              ELSE public.ora_s(a) END
$$;
CREATE OR REPLACE FUNCTION public.ora_as_date(a text) RETURNS double precision LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN a IS NULL THEN NULL WHEN public.ora_isnum(a) THEN public.ora_n(a) ELSE public.ora_text_to_date(a) END::double precision
$$;
CREATE OR REPLACE FUNCTION public.ora_as_number(a text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT public.ora_n(a) $$;
CREATE OR REPLACE FUNCTION public.ora_as_text(a text, isdate text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN a IS NULL THEN NULL WHEN NOT public.ora_isnum(a) THEN public.ora_s(a)
              WHEN public.ora_n(isdate) <> 0 THEN public.ora_date_fmt(public.ora_n(a), public.ora_nls_date())
              ELSE public.ora_s(a) END
$$;
-- The same, given the column's declared length and its name: the message of a longer text is the embedded engine's,
-- in characters, before the server's VARCHAR(n) refuses it without naming the column.
CREATE OR REPLACE FUNCTION public.ora_as_text(a text, isdate text, maxlen text, col text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE v text := public.ora_as_text(a, isdate);
BEGIN
  IF v IS NOT NULL AND char_length(v) > public.ora_n(maxlen) THEN
    RAISE EXCEPTION USING ERRCODE = '22001', MESSAGE = format('ORA-12899: value too large for column %s (actual: %s, maximum: %s)',
                                                       public.ora_s(col), char_length(v), public.ora_n(maxlen));
  END IF;
  RETURN v;
END $$;
CREATE OR REPLACE FUNCTION public.ora_to_number(a text, fmt text DEFAULT NULL) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN a IS NULL THEN NULL WHEN public.ora_isnum(a) THEN public.ora_n(a)
              WHEN public.ora_s(fmt) IS NOT NULL AND position('G' IN upper(public.ora_s(fmt))) > 0 THEN public.ora_parse_num(replace(a, '.', ''))
              ELSE public.ora_parse_num(a) END
$$;
CREATE OR REPLACE FUNCTION public.ora_to_date(a text, fmt text DEFAULT NULL) RETURNS double precision LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN a IS NULL THEN NULL WHEN public.ora_isnum(a) THEN public.ora_n(a)
              WHEN public.ora_s(fmt) IS NOT NULL THEN public.ora_parse_date(btrim(a), public.ora_s(fmt))
              ELSE public.ora_text_to_date(a) END::double precision
$$;

CREATE OR REPLACE FUNCTION public.ora_to_char(a text, fmt text, isdate text, nls text DEFAULT NULL) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE f text := public.ora_s(fmt); v numeric; r text; up text; chars text; o text := ''; ch text; k int;
BEGIN
  IF a IS NULL THEN RETURN NULL; END IF;
  IF NOT public.ora_isnum(a) AND public.ora_n(isdate) = 0 THEN
    IF f IS NULL THEN RETURN public.ora_s(a); END IF;
    RETURN public.ora_number_format(public.ora_parse_num(a), f);
  END IF;
  IF public.ora_n(isdate) <> 0 THEN
    v := CASE WHEN public.ora_isnum(a) THEN public.ora_n(a) ELSE public.ora_text_to_date(a) END;
    RETURN public.ora_date_fmt(v, coalesce(f, public.ora_nls_date()));
  END IF;
  v := public.ora_n(a);
  IF f IS NULL THEN RETURN public.ora_num_text(v); END IF;
  up := upper(f);
  IF position('DD' IN up) > 0 OR position('YY' IN up) > 0 OR position('HH' IN up) > 0 OR position('SS' IN up) > 0
     OR position('MM' IN up) > 0 THEN
    RETURN public.ora_date_fmt(v, f);
  END IF;
  r := public.ora_number_format(v, f);
  IF nls IS NOT NULL THEN
    chars := upper(coalesce(public.ora_s(nls), ''));
    chars := CASE WHEN position('=' IN chars) > 0 THEN btrim(substr(chars, position('=' IN chars) + 1)) ELSE '' END;
    IF left(chars, 1) = '''' THEN chars := substr(chars, 2); END IF;
    IF length(chars) < 2 THEN RAISE EXCEPTION 'ORA-12702: invalid NLS parameter string used in SQL function'; END IF;
    FOR k IN 1..coalesce(length(r), 0) LOOP
      ch := substr(r, k, 1);
      o := o || CASE WHEN ch = ',' AND position('D' IN up) > 0 THEN substr(chars, 1, 1)
                     WHEN ch = '.' AND position('G' IN up) > 0 THEN substr(chars, 2, 1) ELSE ch END;
    END LOOP;
    r := o;
  END IF;
  RETURN r;
END $$;

CREATE OR REPLACE FUNCTION public.ora_trunc(a text, f text DEFAULT NULL) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE v numeric := public.ora_n(a); u text; ts timestamp;
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  IF f IS NOT NULL AND NOT public.ora_isnum(f) THEN
    u := upper(f);
    ts := public.ora_stamp(v);
    IF u IN ('DD', 'DDD', 'J', 'DAY') THEN RETURN floor(v); END IF;
    IF u IN ('MM', 'MON', 'MONTH') THEN RETURN public.ora_encode(extract(year FROM ts)::int, extract(month FROM ts)::int, 1, 0, 0, 0); END IF;
    IF u IN ('YYYY', 'YY', 'YEAR', 'RRRR') THEN RETURN public.ora_encode(extract(year FROM ts)::int, 1, 1, 0, 0, 0); END IF;
    RAISE EXCEPTION 'ORA-01898: too many precision specifiers: %', u;
  END IF;
  RETURN trunc(v, coalesce(public.ora_i(f), 0)::int);
END $$;
CREATE OR REPLACE FUNCTION public.ora_round(a text, p text DEFAULT NULL) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN a IS NULL THEN NULL
              WHEN p IS NOT NULL AND NOT public.ora_isnum(p) THEN floor(public.ora_n(a) + 0.5)
              ELSE round(public.ora_n(a), coalesce(public.ora_i(p), 0)::int) END
$$;

CREATE OR REPLACE FUNCTION public.ora_substr(a text, st text, len text DEFAULT chr(2) || '2147483647') RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE s text := public.ora_s(a); n bigint; b bigint := public.ora_i(st); l bigint := public.ora_i(len);
BEGIN
  IF s IS NULL OR b IS NULL OR l IS NULL THEN RETURN NULL; END IF;
  n := length(s);
  IF b = 0 THEN b := 1; END IF;
  IF b < 0 THEN b := n + b + 1; END IF;
  IF b < 1 OR b > n OR l < 1 THEN RETURN NULL; END IF;
  RETURN nullif(substr(s, b::int, least(l, n)::int), '');
END $$;

CREATE OR REPLACE FUNCTION public.ora_instr(a text, w text, pos text DEFAULT chr(2) || '1', occ text DEFAULT chr(2) || '1') RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE s text := public.ora_s(a); sub text := public.ora_s(w); p bigint := public.ora_i(pos); o bigint := public.ora_i(occ);
        n int; f int; frm int;
BEGIN
  IF s IS NULL OR sub IS NULL THEN RETURN NULL; END IF;
  IF p = 0 OR o < 1 THEN RETURN 0; END IF;
  n := length(s);
  IF p > n THEN RETURN 0; END IF;
  IF p > 0 THEN
    frm := p::int;
    LOOP
      f := position(sub IN substr(s, frm));
      IF f = 0 THEN RETURN 0; END IF;
      f := f + frm - 1;
      o := o - 1;
      IF o = 0 THEN RETURN f; END IF;
      frm := f + 1;
    END LOOP;
  END IF;
  frm := n + p::int + 1;  -- 1-based start of the last place a match may begin
  WHILE frm >= 1 LOOP
    IF substr(s, frm, length(sub)) = sub THEN
      o := o - 1;
      IF o = 0 THEN RETURN frm; END IF;
    END IF;
    frm := frm - 1;
  END LOOP;
  RETURN 0;
END $$;

CREATE OR REPLACE FUNCTION public.ora_length(a text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT length(public.ora_s(a)) $$;

CREATE OR REPLACE FUNCTION public.ora_pad(a text, len text, padding text, leftside boolean) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE s text := public.ora_s(a); n bigint := public.ora_i(len); p text := padding; fill text := '';
BEGIN
  IF s IS NULL OR n IS NULL OR p IS NULL OR p = '' THEN RETURN NULL; END IF;
  IF n < 1 THEN RETURN NULL; END IF;
  n := least(n, 4000);
  IF length(s) >= n THEN RETURN substr(s, 1, n::int); END IF;
  fill := substr(repeat(p, ((n - length(s)) / length(p) + 1)::int), 1, (n - length(s))::int);
  RETURN CASE WHEN leftside THEN fill || s ELSE s || fill END;
END $$;
CREATE OR REPLACE FUNCTION public.ora_lpad(a text, len text, padding text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT public.ora_pad(a, len, public.ora_s(padding), true)
$$;
CREATE OR REPLACE FUNCTION public.ora_rpad(a text, len text, padding text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT public.ora_pad(a, len, public.ora_s(padding), false)
$$;
CREATE OR REPLACE FUNCTION public.ora_translate(a text, f text, t text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(translate(public.ora_s(a), public.ora_s(f), public.ora_s(t)), '')
$$;
CREATE OR REPLACE FUNCTION public.ora_replace(a text, w text, r text DEFAULT NULL) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN public.ora_s(w) IS NULL THEN public.ora_s(a)
              ELSE nullif(replace(public.ora_s(a), public.ora_s(w), coalesce(public.ora_s(r), '')), '') END
$$;
CREATE OR REPLACE FUNCTION public.ora_chr(a text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE n bigint := public.ora_i(a);
BEGIN
  IF n IS NULL THEN RETURN NULL; END IF;
  IF n < 1 OR n > 1114111 THEN RAISE EXCEPTION 'ORA-01722: invalid number'; END IF;
  RETURN chr(n::int);
END $$;
CREATE OR REPLACE FUNCTION public.ora_trim_set(a text, st text, l boolean, r boolean) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN l AND r THEN nullif(btrim(a, st), '') WHEN l THEN nullif(ltrim(a, st), '') ELSE nullif(rtrim(a, st), '') END
$$;
CREATE OR REPLACE FUNCTION public.ora_ltrim(a text, st text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT public.ora_trim_set(public.ora_s(a), public.ora_s(st), true, false)
$$;
CREATE OR REPLACE FUNCTION public.ora_rtrim(a text, st text DEFAULT ' ') RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT public.ora_trim_set(public.ora_s(a), public.ora_s(st), false, true)
$$;
CREATE OR REPLACE FUNCTION public.ora_trim(a text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT public.ora_trim_set(public.ora_s(a), ' ', true, true)
$$;
-- Case of ASCII and Latin-1 letters only, whatever the server's locale.
CREATE OR REPLACE FUNCTION public.ora_upper(a text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT translate(public.ora_s(a), 'abcdefghijklmnopqrstuvwxyzàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ',
                                    'ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ')
$$;
CREATE OR REPLACE FUNCTION public.ora_lower(a text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT translate(public.ora_s(a), 'ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ',
                                    'abcdefghijklmnopqrstuvwxyzàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ')
$$;
CREATE OR REPLACE FUNCTION public.ora_initcap(a text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE s text := public.ora_s(a); o text := ''; c text; alnum boolean; start boolean := true; k int;
BEGIN
  IF s IS NULL THEN RETURN NULL; END IF;
  FOR k IN 1..length(s) LOOP
    c := substr(s, k, 1);
    alnum := c ~ '[0-9]' OR public.ora_upper(c) <> public.ora_lower(c);
    IF alnum THEN c := CASE WHEN start THEN public.ora_upper(c) ELSE public.ora_lower(c) END; END IF;
    o := o || c;
    start := NOT alnum;
  END LOOP;
  RETURN o;
END $$;
CREATE OR REPLACE FUNCTION public.ora_ascii(a text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT ascii(public.ora_s(a)) $$;

CREATE OR REPLACE FUNCTION public.ora_last_of(y int, m int) RETURNS int LANGUAGE sql IMMUTABLE AS $$
  SELECT extract(day FROM (make_date(y, m, 1) + interval '1 month' - interval '1 day'))::int
$$;
CREATE OR REPLACE FUNCTION public.ora_add_months(a text, n text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE d numeric := public.ora_n(a); k bigint := public.ora_i(n); ts timestamp; y int; m int; dd int; months bigint; last int;
BEGIN
  IF d IS NULL OR k IS NULL THEN RETURN NULL; END IF;
  ts := public.ora_stamp(floor(d));
  y := extract(year FROM ts); m := extract(month FROM ts); dd := extract(day FROM ts);
  months := y * 12 + (m - 1) + k;
  IF months < 12 OR months >= 120000 THEN RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0'; END IF;
  last := public.ora_last_of((months / 12)::int, (months % 12)::int + 1);
  dd := CASE WHEN dd = public.ora_last_of(y, m) THEN last ELSE least(dd, last) END;
  RETURN public.ora_encode((months / 12)::int, (months % 12)::int + 1, dd, 0, 0, 0) + (d - floor(d));
END $$;
CREATE OR REPLACE FUNCTION public.ora_last_day(a text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE d numeric := public.ora_n(a); ts timestamp;
BEGIN
  IF d IS NULL THEN RETURN NULL; END IF;
  ts := public.ora_stamp(floor(d));
  RETURN public.ora_encode(extract(year FROM ts)::int, extract(month FROM ts)::int,
                           public.ora_last_of(extract(year FROM ts)::int, extract(month FROM ts)::int), 0, 0, 0) + (d - floor(d));
END $$;
CREATE OR REPLACE FUNCTION public.ora_months_between(a text, b text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE x timestamp; y timestamp; r numeric;
BEGIN
  IF a IS NULL OR b IS NULL THEN RETURN NULL; END IF;
  x := public.ora_stamp(public.ora_n(a)); y := public.ora_stamp(public.ora_n(b));
  r := (extract(year FROM x) - extract(year FROM y)) * 12 + (extract(month FROM x) - extract(month FROM y));
  IF extract(day FROM x) <> extract(day FROM y) THEN r := r + (extract(day FROM x) - extract(day FROM y)) / 31.0; END IF;
  RETURN r;
END $$;
CREATE OR REPLACE FUNCTION public.ora_mod(a text, b text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN public.ora_n(b) = 0 THEN public.ora_n(a) ELSE public.ora_n(a) - public.ora_n(b) * trunc(public.ora_n(a) / public.ora_n(b)) END
$$;
CREATE OR REPLACE FUNCTION public.ora_ceil(a text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT ceil(public.ora_n(a)) $$;
CREATE OR REPLACE FUNCTION public.ora_floor(a text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT floor(public.ora_n(a)) $$;
CREATE OR REPLACE FUNCTION public.ora_sqrt(a text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT sqrt(public.ora_n(a)) $$;
CREATE OR REPLACE FUNCTION public.ora_sign(a text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT sign(public.ora_n(a)) $$;
CREATE OR REPLACE FUNCTION public.ora_power(a text, b text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT power(public.ora_n(a), public.ora_n(b)) $$;

-- ---- a text compared with a number ----
-- Oracle compares a text with a number as numbers, the text converted (ORA-01722 when it is none), where the
-- server has no such comparison and refuses the statement; DESTINO || NULL = CODIGO_REGIAO_UF is one. A literal of
-- no type ('5' = a number, a text = 'abc') still takes the server's own comparison of one type.
CREATE OR REPLACE FUNCTION public.ora_tn_eq(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT public.ora_n(a) = b $$;
CREATE OR REPLACE FUNCTION public.ora_tn_ne(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT public.ora_n(a) <> b $$;
CREATE OR REPLACE FUNCTION public.ora_tn_lt(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT public.ora_n(a) < b $$;
CREATE OR REPLACE FUNCTION public.ora_tn_le(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT public.ora_n(a) <= b $$;
CREATE OR REPLACE FUNCTION public.ora_tn_gt(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT public.ora_n(a) > b $$;
CREATE OR REPLACE FUNCTION public.ora_tn_ge(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT public.ora_n(a) >= b $$;
CREATE OR REPLACE FUNCTION public.ora_nt_eq(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT a = public.ora_n(b) $$;
CREATE OR REPLACE FUNCTION public.ora_nt_ne(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT a <> public.ora_n(b) $$;
CREATE OR REPLACE FUNCTION public.ora_nt_lt(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT a < public.ora_n(b) $$;
CREATE OR REPLACE FUNCTION public.ora_nt_le(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT a <= public.ora_n(b) $$;
CREATE OR REPLACE FUNCTION public.ora_nt_gt(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT a > public.ora_n(b) $$;
CREATE OR REPLACE FUNCTION public.ora_nt_ge(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT a >= public.ora_n(b) $$;
-- The operators are made once; one that another's COMMUTATOR or NEGATOR named is a shell until made here.
DO $$
DECLARE
  ops text[][] := ARRAY[['=', 'eq', '=', '<>'], ['<>', 'ne', '<>', '='], ['<', 'lt', '>', '>='],
                        ['<=', 'le', '>=', '>'], ['>', 'gt', '<', '<='], ['>=', 'ge', '<=', '<']];
  k int;
BEGIN
  FOR k IN 1 .. array_length(ops, 1) LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = ops[k][1] AND oprleft = 'text'::regtype
                   AND oprright = 'numeric'::regtype AND oprnamespace = 'public'::regnamespace AND oprcode::oid <> 0) THEN
      EXECUTE format('CREATE OPERATOR public.%s (LEFTARG = text, RIGHTARG = numeric, FUNCTION = public.ora_tn_%s, '
                     'COMMUTATOR = OPERATOR(public.%s), NEGATOR = OPERATOR(public.%s))', ops[k][1], ops[k][2], ops[k][3], ops[k][4]);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = ops[k][1] AND oprleft = 'numeric'::regtype
                   AND oprright = 'text'::regtype AND oprnamespace = 'public'::regnamespace AND oprcode::oid <> 0) THEN
      EXECUTE format('CREATE OPERATOR public.%s (LEFTARG = numeric, RIGHTARG = text, FUNCTION = public.ora_nt_%s, '
                     'COMMUTATOR = OPERATOR(public.%s), NEGATOR = OPERATOR(public.%s))', ops[k][1], ops[k][2], ops[k][3], ops[k][4]);
    END IF;
  END LOOP;
END $$;

-- ---- ROWNUM inside an aggregate ----
-- The rows numbered as they come to the aggregate: counter `id` of the statement's run `run` (a number the
-- connection gives each run), kept in the session's settings.
CREATE OR REPLACE FUNCTION public.ora_rownum(id integer, run numeric) RETURNS numeric LANGUAGE plpgsql VOLATILE AS $$
DECLARE n numeric;
BEGIN
  IF current_setting('vorna.rownum_run_' || id, true) IS DISTINCT FROM run::text THEN
    PERFORM set_config('vorna.rownum_run_' || id, run::text, false);
    n := 1;
  ELSE
    n := current_setting('vorna.rownum_' || id)::numeric + 1;
  END IF;
  PERFORM set_config('vorna.rownum_' || id, n::text, false);
  RETURN n;
END $$;
