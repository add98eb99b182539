// Reference models that the tests hold the tool to. They are written for
// plainness, not speed, and share no code with the tool.
//
//  - ref::Eleme ... ref::Fuggoseg transcribe the operations step by step on
//    string lists, copies and all;
//  - ref::Kimenet models a whole run on standard streams: the output bytes
//    for the given input bytes;
//  - ref::Definicio decides preservation by the textbook definition: the
//    union G of the projections of F+ onto the sub-schemas, found by
//    enumerating subsets, and whether every dependency follows from G.
#ifndef FUGGOSEG_TESTS_REFERENCIA_H_
#define FUGGOSEG_TESTS_REFERENCIA_H_

#include <string>
#include <vector>

#include "fuggv.h"

namespace ref {

using Lista = std::vector<std::string>;

bool Eleme(std::string x, Lista v);
bool Resze(Lista a, Lista b);
Lista Unio(Lista a, Lista b);
Lista Metszet(Lista a, Lista b);
Lista Unioattr(Lista a, std::string x);
std::vector<fugg> Minus(std::vector<fugg> F, fugg d);
Lista Lezaras(std::vector<fugg> F, Lista x);
bool Fuggoseg(std::vector<Lista> felbontas, std::vector<fugg> F);

Lista Attribs(std::string sor);
std::vector<fugg> Fs(std::string sor);

// What one run reads from `bemenet`: the echo that it writes, before the
// verdict, and the decomposition and dependencies that it parses. A
// carriage return before a line feed is dropped on reading.
struct Beolvasas {
  std::string visszhang;
  std::vector<Lista> felbontas;
  std::vector<fugg> F;
};
Beolvasas Olvas(const std::string& bemenet);

// What one run writes for `bemenet`.
std::string Kimenet(const std::string& bemenet);

// Preservation by definition. Exponential in the size of each sub-schema.
bool Definicio(const std::vector<Lista>& felbontas, const std::vector<fugg>& F);

bool Egyenlo(const fugg& a, const fugg& b);

// Lists and dependency lists as text, for failure messages.
std::string Kiir(const Lista& v);
std::string Kiir(const std::vector<fugg>& F);

}  // namespace ref

#endif  // FUGGOSEG_TESTS_REFERENCIA_H_
