select * from vorna.vorna_session where name like '*BDE*%' order by n_value
