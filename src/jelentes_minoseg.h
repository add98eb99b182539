// The quality sections of fuggoseg-explain's report, in text and JSON:
// the join with its counterexample, the key and the superkeys, the normal
// forms with their violations, all keys, each sub-schema's dependencies
// and keys, and the minimal cover with its trace.
#ifndef FUGGOSEG_JELENTES_MINOSEG_H_
#define FUGGOSEG_JELENTES_MINOSEG_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "feladat.h"
#include "minoseg.h"

namespace fuggoseg {

class Kimenet;

// Appends the top-level JSON members, each preceded by a comma:
//   ,"lossless":true|false|null
//   ,"lossless_row":i            when lossless (1-based sub-schema position)
//   ,"lossless_steps":[{"subschema":j,"gained":[...]},...]
//                                when the steps showed it, from row i's names
//   ,"lossless_reason":"..."     when null: the chase outgrew its limit
//   ,"counterexample":{"attributes":[...],"rows":[[...],...],"distinguished":[...]}
//                                when lossy and the tableau is small enough,
//   ,"counterexample_omitted":"reason"   when lossy and it is not;
//   ,"key":[...]                 a candidate key of U, or
//   ,"key":null,"key_reason":"..."  when the key search reached its work limit
//   ,"normal_forms":[{"subschema":i,"bcnf":true|false|null,"third_nf":true|false|null,
//                     "violation":{"left":[...],"right":"..."},"reason":"..."},...]
// "violation" appears exactly when bcnf is false (the 3NF one when third_nf
// is false too); "reason" exactly when bcnf is null (more than 20 names, or
// the search's work limit reached). Counterexample values
// are "a" (distinguished) and "bk". To a writer, passed on as it grows.
void MinosegJson(const Feladat& f, const Minoseg& m, std::string& ki);
void MinosegJson(const Feladat& f, const Minoseg& m, Kimenet& ki);

// One sub-schema's normal forms: the JSON members "bcnf", "third_nf" and,
// as in "normal_forms", "violation" or "reason"; and as the text says them
// ("in BCNF", "in 3NF, not in BCNF: X->A, ...", "not in 3NF: ...",
// "normal forms not decided: REASON").
void NormalformaJson(const Feladat& f, const Minoseg::Normalforma& nf, std::string& ki);
void NormalformaSzoveg(const Feladat& f, const Minoseg::Normalforma& nf, std::string& ki);

// Appends the text sections of the join, the key, the superkeys and the
// normal forms, lines as INPUT:LINE: where a line is meant; the
// counterexample only when it is small.
void MinosegSzoveg(const Feladat& f, const Minoseg& m, std::string_view utvonal, std::string& ki);
void MinosegSzoveg(const Feladat& f, const Minoseg& m, std::string_view utvonal, Kimenet& ki);

// The text sections after those: all keys, each sub-schema's dependencies
// and keys, and the minimal cover, with why it left out what it did when
// `nyom`.
void KulcsokFedesekSzoveg(const Feladat& f, const Minoseg& m, std::string_view utvonal, bool nyom,
                          Kimenet& ki);

// A "subschemas" entry's members after its names: "superkey", then "keys"
// and "cover", or both null with "projection_reason".
void ReszsemaJson(const Feladat& f, const Minoseg& m, size_t reszsema, std::string& ki);

// The members after MinosegJson's: "keys", "keys_complete" (and
// "keys_reason"), "minimal_cover" (or null with "minimal_cover_reason").
void KulcsokFedesJson(const Feladat& f, const Minoseg& m, Kimenet& ki);

}  // namespace fuggoseg

#endif  // FUGGOSEG_JELENTES_MINOSEG_H_
