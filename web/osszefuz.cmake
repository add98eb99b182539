# fuggoseg.js = its head, the engine's generated loader, its tail.
file(READ ${ELEJE} eleje)
file(READ ${MOTOR} motor)
file(READ ${VEGE} vege)
file(WRITE ${KI}.tmp "${eleje}${motor}${vege}")
file(RENAME ${KI}.tmp ${KI})
