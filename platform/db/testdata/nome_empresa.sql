<Todas>
