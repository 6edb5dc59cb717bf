// The code of Boost's archive implementation for the earthworks archives, compiled once here (the
// implementation files may be included by one source only).
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_binary_iarchive.ipp>
#include <boost/archive/impl/basic_binary_iprimitive.ipp>
#include <boost/archive/impl/basic_binary_oarchive.ipp>
#include <boost/archive/impl/basic_binary_oprimitive.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>

#include "mdt/archivo_binario.h"
#include "mdt/archivo_texto.h"

namespace boost::archive {
// Explicit instantiations for the binary writer: the serializer map, primitive, archive and
// implementation are compiled here from the .ipp files included above, so other sources can link
// against them while including only the declarations.
template class detail::archive_serializer_map<mdt::ArchivoBinarioSalida>;
template class basic_binary_oprimitive<mdt::ArchivoBinarioSalida, char, std::char_traits<char>>;
template class basic_binary_oarchive<mdt::ArchivoBinarioSalida>;
template class binary_oarchive_impl<mdt::ArchivoBinarioSalida, char, std::char_traits<char>>;
// The same four templates for the binary reader, each over char and the standard char traits.
template class detail::archive_serializer_map<mdt::ArchivoBinarioEntrada>;
template class basic_binary_iprimitive<mdt::ArchivoBinarioEntrada, char, std::char_traits<char>>;
template class basic_binary_iarchive<mdt::ArchivoBinarioEntrada>;
template class binary_iarchive_impl<mdt::ArchivoBinarioEntrada, char, std::char_traits<char>>;
// Only reading is instantiated for text, since GuardarProyectoEnBytes writes text through Boost's
// own text_oarchive.
template class detail::archive_serializer_map<mdt::ArchivoTextoEntrada>;
template class basic_text_iarchive<mdt::ArchivoTextoEntrada>;
template class text_iarchive_impl<mdt::ArchivoTextoEntrada>;
}  // namespace boost::archive
