delete vorna.vorna_session where name like '*BDE*%'
