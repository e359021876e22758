# Copies assets/ into the game folder. The best-rating file is the player's own once it
# exists there: a rebuild never overwrites saved ratings.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(rel ${files})
    if(rel STREQUAL "data/heart.dat" AND EXISTS ${DST}/${rel})
        continue()
    endif()
    get_filename_component(dir ${DST}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${SRC}/${rel} ${DST}/${rel} ONLY_IF_DIFFERENT)
endforeach()
